/*
 * Turns the calls of four reporting clients into lines of their report files. Attribution,
 * measurement and crash collection write nothing until they are started or switched on, while a
 * trace writes one line when it ends. The crash client also listens to the log, so exceptions
 * reach its file without a direct call. Each `Shared()` hands out its local class through
 * `RunLocal`.
 */
#include "engine/services/reporting_clients.h"

#include <map>
#include <optional>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "engine/scene/main_thread.h"

namespace Engine {
namespace {

class LocalAttribution final : public AttributionClient {
public:
    void Start(Environment chosen) override { environment = chosen; }
    void SetEnabled(bool value) override { enabled = value; }
    void TrackEvent(const std::string& token) override {
        if (!enabled || !environment) return;
        file.Append(token, {{"environment", environment == Environment::Production ? "production" : "sandbox"}});
    }

private:
    ReportFile file{"attribution"};
    std::optional<Environment> environment;
    bool enabled = false;
};

class LocalMeasurement final : public MeasurementClient {
public:
    void Start(const std::string& /*publisherId*/, const Payload& persistentLabels) override {
        // The labels are stored before `started` is set and "start" is reported, so the first line
        // already carries them.
        for (const auto& [name, value] : persistentLabels) SetPersistentLabel(name, value);
        started = true;
        Report("start");
    }
    // Writes nothing by itself: the value replaces an older one of that name and goes out with the
    // next report. It is also kept when set before `Start`.
    void SetPersistentLabel(const std::string& name, const std::string& value) override { labels[name] = value; }
    void NotifyHiddenEvent() override { Report("hidden"); }

private:
    void Report(const std::string& event) {
        if (started) file.Append(event, {labels.begin(), labels.end()});
    }

    ReportFile file{"measurement"};
    std::map<std::string, std::string> labels;
    bool started = false;
};

class LocalCrashes final : public CrashClient {
public:
    void CheckDependencies(Callback<DependencyStatus> onChecked) override {
        std::error_code error;
        // A folder that already exists is no error, so only a folder that cannot be made counts as
        // unavailable.
        std::filesystem::create_directories(Application::PersistentDataPath() / "reports", error);
        const auto status = error ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
        MainThread::Post([onChecked, status] { onChecked(status); });
    }

    void SetCollectionEnabled(bool enabled) override {
        // Dropping the former subscription in either case means that enabling twice still leaves a
        // single listener.
        subscription.reset();
        if (!enabled) return;
        // The log calls it for one entry at a time, which is all the locking that the file needs.
        subscription.emplace([this](const LogEntry& entry) {
            if (entry.kind == LogKind::Exception)
                file.Append("exception", {{"message", entry.message}, {"where", entry.stackTrace}});
        });
    }

    bool IsCollectionEnabled() const override { return subscription.has_value(); }

    // Writes through a `ReportFile` of its own, which has the same path as `file` but a separate
    // `troubleReported`, so the member used by the log's listener is not touched.
    void ReportException(const std::exception_ptr& exception) override {
        if (IsCollectionEnabled())
            ReportFile("crashes").Append("reported", {{"message", DescribeException(exception)}});
    }

private:
    ReportFile file{"crashes"};
    // Holding a value is what "collection is on" means. Declared after `file`, it is destroyed
    // first, before the file that its listener writes to.
    std::optional<LogSubscription> subscription;
};

class LocalTraces final : public TraceClient {
public:
    void SetStart(const std::string& key) override { running[key] = {Time::RealtimeSinceStartup(), {}}; }

    void SetAttribute(const std::string& key, const std::string& name, const std::string& value) override {
        // An attribute for a key that is not running is dropped. Repeated names are all kept here,
        // but `ReportFile::Append` assigns by name, so the last one wins.
        if (const auto trace = running.find(key); trace != running.end())
            trace->second.attributes.emplace_back(name, value);
    }

    void SetEnd(const std::string& key) override {
        // Taking the node out ends the trace and keeps its data alive until the line is written.
        // An unknown key, or a second end, does nothing.
        auto node = running.extract(key);
        if (!node) return;
        Trace& trace = node.mapped();
        // Added last, so it overrides an attribute that a caller named "seconds". A trace of 2.5
        // seconds gives "2.500".
        trace.attributes.emplace_back("seconds", Format("{0:.3f}", Time::RealtimeSinceStartup() - trace.start));
        file.Append(key, trace.attributes);
    }

private:
    struct Trace {
        double start = 0;
        Payload attributes;
    };

    ReportFile file{"traces"};
    std::map<std::string, Trace> running;
};

}  // namespace

AttributionClient& AttributionClient::Shared() { return RunLocal<LocalAttribution>(); }
MeasurementClient& MeasurementClient::Shared() { return RunLocal<LocalMeasurement>(); }
CrashClient& CrashClient::Shared() { return RunLocal<LocalCrashes>(); }
TraceClient& TraceClient::Shared() { return RunLocal<LocalTraces>(); }

}  // namespace Engine
