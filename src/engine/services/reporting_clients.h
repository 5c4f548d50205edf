#pragma once

#include <exception>
#include <string>

#include "engine/base/callback.h"
#include "engine/services/report_file.h"

// The clients of the reporting services. Each run's `Shared()` one is local: it writes a `ReportFile`, and nothing
// leaves the device.
namespace Engine {

/// Counts installs and milestones, each known by a token.
class AttributionClient {
public:
    enum class Environment { Sandbox, Production };

    static AttributionClient& Shared();
    virtual ~AttributionClient() = default;

    virtual void Start(Environment environment) = 0;
    /// It records nothing before it has been started and enabled.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void TrackEvent(const std::string& token) = 0;
};

/// Measures the audience; the player's consent travels as a label on everything it reports.
class MeasurementClient {
public:
    static MeasurementClient& Shared();
    virtual ~MeasurementClient() = default;

    virtual void Start(const std::string& publisherId, const Payload& persistentLabels) = 0;
    virtual void SetPersistentLabel(const std::string& name, const std::string& value) = 0;
    virtual void NotifyHiddenEvent() = 0;
};

/// While collection is on, it takes every exception that reaches the log.
class CrashClient {
public:
    enum class DependencyStatus { Available, UnavailableOther };

    static CrashClient& Shared();
    virtual ~CrashClient() = default;

    /// Answers in a later frame.
    virtual void CheckDependencies(Callback<DependencyStatus> onChecked) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    virtual void ReportException(const std::exception_ptr& exception) = 0;
};

/// Times named stretches of work. Starting a running trace starts it over.
class TraceClient {
public:
    static TraceClient& Shared();
    virtual ~TraceClient() = default;

    virtual void SetStart(const std::string& key) = 0;
    virtual void SetAttribute(const std::string& key, const std::string& name, const std::string& value) = 0;
    virtual void SetEnd(const std::string& key) = 0;
};

}  // namespace Engine
