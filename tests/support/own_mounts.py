"""Mounts of a test's own, made without special rights where the kernel allows it.

A test that needs a small file system of its own (to fill it, to make it read-only, or to have a second disk) mounts
one where it may. Where it may not, it runs again in a user and mount namespace of its own, which an unprivileged
process may make on most kernels: there it is root of its own mounts only, and they go when it ends. Only where the
kernel refuses such a namespace too can the test not run.
"""

import os
import shutil
import subprocess
import tempfile

# Set for a run inside a namespace of its own, which makes none again.
INSIDE = "BRISKO_OWN_MOUNT_NAMESPACE"


def can_mount():
    """Whether this process may mount a memory file system."""
    with tempfile.TemporaryDirectory(prefix="mount-probe-") as probe:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", probe], capture_output=True).returncode:
            return False
        subprocess.run(["umount", probe], check=False)
        return True


def in_own_namespace(command):
    """The command run in a user and mount namespace of its own, or None where none can be made."""
    if os.environ.get(INSIDE) or not shutil.which("unshare"):
        return None
    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode:
        return None
    return ["unshare", "-rm", "env", f"{INSIDE}=1", *command]
