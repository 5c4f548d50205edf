/*
 * Asks the desktop for a picture over D-Bus and blocks the calling thread until there is a choice,
 * a cancel, a failure, a timeout or a stop. ChoosePicture opens its own bus connection, subscribes
 * to the answer, sends the question and then polls: the method reply names the request, and a
 * later Response signal carries the result. That signal goes through ChoiceOf and UrisOf to
 * PathOfFileUri, which turns the first address into a local path. Nothing outlives a call except
 * the counter behind the request tokens.
 */
#include "engine/device/desktop_portal.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Engine::DesktopPortal {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* chooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char* requestInterface = "org.freedesktop.portal.Request";
// The longest one wait on the bus lasts, and so roughly how late a stop or a passed deadline is
// noticed.
constexpr int pollMilliseconds = 100;
// ChoiceOf takes any other response code as a cancel.
constexpr std::uint32_t answeredWithChoice = 0;
constexpr std::uint32_t globPattern = 0;
constexpr std::uint32_t mimeType = 1;

// A private connection has to be closed before its last reference goes; libdbus does not do that
// by itself on unref.
struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

// Gives up only this holder's reference. A message that was sent stays alive in the connection's
// queue through a reference of its own.
struct MessageReleaser {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageReleaser>;

// Owns what libdbus allocates for an error, hence no copies, which would free it twice. libdbus
// wants an error that is still unset whenever one is passed in, so one object can serve several
// calls only as long as the first failure ends the work, as it does in ChoosePicture.
struct BusError {
    BusError() { dbus_error_init(&error); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    ~BusError() { dbus_error_free(&error); }
    std::string Text() const { return dbus_error_is_set(&error) ? error.message : "unknown error"; }

    DBusError error;
};

// PickPicture answers this outcome with the game's own picker, so it stands for a failed exchange
// with the portal, whereas Cancelled ends the matter for the player.
FileChoice Unavailable(const std::string& why) {
    Log::Info("The desktop's file chooser is not at hand: " + why);
    return {FileChoice::Outcome::Unavailable, {}};
}

FileChoice Cancelled() { return {FileChoice::Outcome::Cancelled, {}}; }

/// The portal names a request's object after the caller and its token, so the answer can be listened for before
/// the question goes out.
std::string RequestPath(const char* uniqueName, const std::string& token) {
    std::string sender = uniqueName;
    // An element of an object path may hold only letters, digits and underscores, so the colon
    // goes and dots are replaced: ":1.42" with token "brisko77_1" gives
    // "/org/freedesktop/portal/desktop/request/1_42/brisko77_1".
    if (sender.starts_with(':')) sender.erase(0, 1);
    return std::string(portalPath) + "/request/" + ReplaceAll(sender, ".", "_") + "/" + token;
}

void ListenForAnswer(DBusConnection* connection, const std::string& path) {
    const std::string rule =
        Format("type='signal',interface='{0}',member='Response',path='{1}'", requestInterface, path);
    dbus_bus_add_match(connection, rule.c_str(), nullptr);  // without an error to fill, it does not wait
}

void AppendString(DBusMessageIter& into, const std::string& text) {
    // For a string libdbus wants the address of the pointer, not the pointer itself, and copies
    // the characters into the message.
    const char* characters = text.c_str();
    dbus_message_iter_append_basic(&into, DBUS_TYPE_STRING, static_cast<const void*>(&characters));
}

// Adds one key and its variant to an "a{sv}" dictionary. `fill` must append exactly one value of
// the type that `signature` states, and the containers must be closed innermost first, since the
// outer iterator can't be used while an inner one is open.
template <class Fill>
void AppendOption(DBusMessageIter& options, const std::string& key, const char* signature, Fill fill) {
    DBusMessageIter entry;
    DBusMessageIter variant;
    dbus_message_iter_open_container(&options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    AppendString(entry, key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    fill(variant);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&options, &entry);
}

void AppendBool(DBusMessageIter& into, bool value) {
    // D-Bus booleans are read as 32 bits, so the address of a one-byte `bool` would not do.
    const dbus_bool_t flag = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(&into, DBUS_TYPE_BOOLEAN, static_cast<const void*>(&flag));
}

/// One filter, "Pictures", by type and by name, for portals that know only one of the two.
void AppendPictureFilters(DBusMessageIter& variant) {
    const std::array<std::pair<std::uint32_t, const char*>, 8> patterns = {{{mimeType, "image/png"},
                                                                            {mimeType, "image/jpeg"},
                                                                            {globPattern, "*.png"},
                                                                            {globPattern, "*.PNG"},
                                                                            {globPattern, "*.jpg"},
                                                                            {globPattern, "*.JPG"},
                                                                            {globPattern, "*.jpeg"},
                                                                            {globPattern, "*.JPEG"}}};
    DBusMessageIter filters;
    DBusMessageIter filter;
    DBusMessageIter list;
    // The nesting follows the signature: an array of filters, each a struct of a name and an array
    // of (kind, pattern) structs. The upper-case patterns are there for choosers that match names
    // case-sensitively.
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
    dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
    AppendString(filter, "Pictures");
    dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &list);
    for (const auto& [kind, pattern] : patterns) {
        DBusMessageIter item;
        dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &item);
        dbus_message_iter_append_basic(&item, DBUS_TYPE_UINT32, static_cast<const void*>(&kind));
        AppendString(item, pattern);
        dbus_message_iter_close_container(&list, &item);
    }
    dbus_message_iter_close_container(&filter, &list);
    dbus_message_iter_close_container(&filters, &filter);
    dbus_message_iter_close_container(&variant, &filters);
}

// The arguments go in the order that OpenFile expects: parent window, title, options. The token
// must be the one given to RequestPath, or the answer would come from a path other than the
// expected one.
Message OpenFileCall(const std::string& title, const std::string& token) {
    Message call(dbus_message_new_method_call(portalName, portalPath, chooserInterface, "OpenFile"));
    DBusMessageIter arguments;
    DBusMessageIter options;
    dbus_message_iter_init_append(call.get(), &arguments);
    AppendString(arguments, "");  // no parent window that the portal could name
    AppendString(arguments, title);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &options);
    AppendOption(options, "handle_token", "s", [&](DBusMessageIter& value) { AppendString(value, token); });
    AppendOption(options, "modal", "b", [](DBusMessageIter& value) { AppendBool(value, true); });
    AppendOption(options, "multiple", "b", [](DBusMessageIter& value) { AppendBool(value, false); });
    AppendOption(options, "filters", "a(sa(us))", &AppendPictureFilters);
    dbus_message_iter_close_container(&arguments, &options);
    return call;
}

void CloseRequest(DBusConnection* connection, const std::string& path) {
    const Message close(dbus_message_new_method_call(portalName, path.c_str(), requestInterface, "Close"));
    dbus_message_set_no_reply(close.get(), TRUE);
    dbus_connection_send(connection, close.get(), nullptr);
    // Sending only queues the message. The callers return right after this and so close the
    // connection, which would drop it unsent without the flush.
    dbus_connection_flush(connection);
}

/// The addresses of a Response's "uris" result.
std::vector<std::string> UrisOf(DBusMessageIter& results) {
    std::vector<std::string> uris;
    if (dbus_message_iter_get_arg_type(&results) != DBUS_TYPE_ARRAY) return uris;
    DBusMessageIter entries;
    for (dbus_message_iter_recurse(&results, &entries);
         dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        DBusMessageIter value;
        DBusMessageIter list;
        dbus_message_iter_recurse(&entries, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, static_cast<void*>(&key));
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
        // Steps into the variant first; the array of strings lies one level further down.
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY) continue;
        for (dbus_message_iter_recurse(&value, &list); dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING;
             dbus_message_iter_next(&list)) {
            const char* uri = nullptr;
            dbus_message_iter_get_basic(&list, static_cast<void*>(&uri));
            uris.emplace_back(uri);
        }
    }
    return uris;
}

// A malformed response, one without addresses and one that names no local file all count as a
// cancel, so that no second picker opens after the player has already dealt with the first.
FileChoice ChoiceOf(DBusMessage* response) {
    DBusMessageIter arguments;
    if (!dbus_message_iter_init(response, &arguments) ||
        dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_UINT32) {
        return Cancelled();
    }
    std::uint32_t code = 0;
    dbus_message_iter_get_basic(&arguments, static_cast<void*>(&code));
    if (code != answeredWithChoice) return Cancelled();
    dbus_message_iter_next(&arguments);
    const auto uris = UrisOf(arguments);
    if (uris.empty()) return Cancelled();
    auto file = PathOfFileUri(uris.front());
    if (file.empty()) {
        Log::Error("The chosen picture is no local file: " + uris.front());
        return Cancelled();
    }
    return {FileChoice::Outcome::Chosen, std::move(file)};
}

/// A token that no earlier question of this process used.
std::string NextToken() {
    // Atomic because questions may run on several background threads at once. In process 4321 the
    // first token is "brisko4321_1", the next "brisko4321_2".
    static std::atomic<int> serial = 0;
    return Format("brisko{0}_{1}", static_cast<long>(::getpid()), ++serial);
}

}  // namespace

std::filesystem::path PathOfFileUri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (!ToLower(std::string(uri.substr(0, scheme.size()))).starts_with(scheme)) return {};
    uri.remove_prefix(scheme.size());
    // Only the host name is cut off; the slash after it begins the path.
    if (uri.starts_with("localhost/")) uri.remove_prefix(std::string_view("localhost").size());
    if (!uri.starts_with('/')) return {};  // a file on another host
    std::string path;
    for (std::size_t at = 0; at < uri.size(); ++at) {
        const auto isHex = [&](std::size_t index) {
            return std::isxdigit(static_cast<unsigned char>(uri[index])) != 0;
        };
        // A percent sign without two hex digits after it stays as it is. Decoding goes byte by
        // byte and once only: "%C3%A9" yields the two UTF-8 bytes of "é", and "%2520" yields
        // "%20".
        if (uri[at] == '%' && at + 2 < uri.size() && isHex(at + 1) && isHex(at + 2)) {
            path += static_cast<char>(std::stoi(std::string(uri.substr(at + 1, 2)), nullptr, 16));
            at += 2;
        } else {
            path += uri[at];
        }
    }
    // The system reads a name only up to a NUL, so it would open another file than the one the address names.
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

FileChoice ChoosePicture(const std::string& busAddress, const std::string& title, const Limits& limits,
                         const std::atomic<bool>& stop) {
    // PickPicture runs this on a background thread, and libdbus needs its locks set up before
    // threads share it; repeated calls do no harm.
    dbus_threads_init_default();
    BusError error;
    const Connection connection(dbus_connection_open_private(busAddress.c_str(), &error.error));
    if (!connection) return Unavailable(error.Text());
    // With this flag on, libdbus would end the whole process when the bus goes away; here the loop
    // reports it as Unavailable.
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    if (!dbus_bus_register(connection.get(), &error.error)) return Unavailable(error.Text());

    const std::string token = NextToken();
    const std::string expected = RequestPath(dbus_bus_get_unique_name(connection.get()), token);
    ListenForAnswer(connection.get(), expected);
    const Message call = OpenFileCall(title, token);
    dbus_uint32_t serial = 0;
    // This only queues the call; the loop's read_write sends it. The serial is what later tells
    // its reply from other messages.
    if (!dbus_connection_send(connection.get(), call.get(), &serial)) return Unavailable("out of memory");

    const auto asked = Clock::now();
    std::optional<std::string> request;  // the portal's name for it, once it has taken it
    // Set together with `request`, so a passed deadline implies a request to close. The time for
    // the player counts from the portal's reply: a reply after 2 seconds and a limit of 300 close
    // the chooser about 302 seconds after asking.
    std::optional<Clock::time_point> answerDeadline;
    while (!stop) {
        const auto now = Clock::now();
        if (!request && now - asked > limits.reply) return Unavailable("no reply");
        if (answerDeadline && now > *answerDeadline) {
            Log::Info("Nobody chose a picture in time; the desktop's file chooser is closed.");
            CloseRequest(connection.get(), *request);
            return Cancelled();
        }
        if (!dbus_connection_read_write(connection.get(), pollMilliseconds)) return Unavailable("disconnected");
        // Empties the queue before waiting again, since one read may bring several messages. Those
        // that are neither the reply nor a Response, such as the bus's own signals, are released
        // unused.
        while (const Message message{dbus_connection_pop_message(connection.get())}) {
            const int type = dbus_message_get_type(message.get());
            if (!request && dbus_message_get_reply_serial(message.get()) == serial) {
                if (type == DBUS_MESSAGE_TYPE_ERROR) return Unavailable(dbus_message_get_error_name(message.get()));
                const char* path = nullptr;
                if (!dbus_message_get_args(message.get(), &error.error, DBUS_TYPE_OBJECT_PATH, &path,
                                           DBUS_TYPE_INVALID)) {
                    return Unavailable(error.Text());
                }
                // Copies the path, which belongs to the message and goes with it at the end of
                // this pass.
                request = path;
                if (*request != expected) ListenForAnswer(connection.get(), *request);  // an older portal
                answerDeadline = Clock::now() + limits.answer;
            } else if (dbus_message_is_signal(message.get(), requestInterface, "Response")) {
                const std::string from = dbus_message_get_path(message.get());
                // `expected` is compared as well because the signal may arrive before the reply
                // has filled `request`; an empty `request` equals no path.
                if (from == expected || from == request) return ChoiceOf(message.get());
            }
        }
    }
    // Reached only through `stop`. Before the portal has replied there is no confirmed request
    // path to close.
    if (request) CloseRequest(connection.get(), *request);
    return Cancelled();
}

}  // namespace Engine::DesktopPortal
