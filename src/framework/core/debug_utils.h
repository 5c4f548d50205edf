#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/scene/routine.h"
#include "engine/ui/dev_gui.h"
#include "framework/norvane.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

/// Engine-log lines that only development builds write. The macros of the same names do not even evaluate their
/// arguments elsewhere.
namespace Dev {
#if defined(DEBUG)
inline constexpr bool enabled = true;
#else
inline constexpr bool enabled = false;
#endif
#if defined(VERBOSE_LOG)
inline constexpr bool verbose = true;
#else
inline constexpr bool verbose = false;
#endif

void Log(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void LogWarning(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void LogError(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void LogException(const std::exception_ptr& error, const Engine::Ref<Engine::Object>& context = {});
void VerboseLog(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void VerboseLogWarning(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void VerboseLogError(std::string_view message, const Engine::Ref<Engine::Object>& context = {});
void VerboseLogException(const std::exception_ptr& error, const Engine::Ref<Engine::Object>& context = {});
}  // namespace Dev

#if defined(DEBUG)
#define DEV_LOG(...) ::Dev::Log(__VA_ARGS__)
#define DEV_LOG_WARNING(...) ::Dev::LogWarning(__VA_ARGS__)
#define DEV_LOG_ERROR(...) ::Dev::LogError(__VA_ARGS__)
#define DEV_LOG_EXCEPTION(...) ::Dev::LogException(__VA_ARGS__)
#define DEV_ASSERT_NULL(...) ::Norvane::Assert::Null(__VA_ARGS__)
#define DEV_ASSERT_TRUE(...) ::Norvane::Assert::True(__VA_ARGS__)
#else
#define DEV_LOG(...) ((void)0)
#define DEV_LOG_WARNING(...) ((void)0)
#define DEV_LOG_ERROR(...) ((void)0)
#define DEV_LOG_EXCEPTION(...) ((void)0)
#define DEV_ASSERT_NULL(...) ((void)0)
#define DEV_ASSERT_TRUE(...) ((void)0)
#endif
#if defined(VERBOSE_LOG)
#define DEV_VERBOSE_LOG(...) ::Dev::VerboseLog(__VA_ARGS__)
#define DEV_VERBOSE_LOG_WARNING(...) ::Dev::VerboseLogWarning(__VA_ARGS__)
#define DEV_VERBOSE_LOG_ERROR(...) ::Dev::VerboseLogError(__VA_ARGS__)
#define DEV_VERBOSE_LOG_EXCEPTION(...) ::Dev::VerboseLogException(__VA_ARGS__)
#else
#define DEV_VERBOSE_LOG(...) ((void)0)
#define DEV_VERBOSE_LOG_WARNING(...) ((void)0)
#define DEV_VERBOSE_LOG_ERROR(...) ((void)0)
#define DEV_VERBOSE_LOG_EXCEPTION(...) ((void)0)
#endif

/// A stopwatch that keeps the total, the longest interval and their number; several can run at once.
class MeasureTime {
public:
    void Start();
    void Stop();
    void Reset();
    double average() const { return value_amount == 0 ? 0 : value_sum / value_amount; }
    double maximum() const { return value_max; }
    double sum() const { return value_sum; }

    /// Prints the interval so far, then starts afresh.
    void Checkpoint(const Engine::Object& object, std::string_view name, bool useGameLog = false);
    /// The text it writes; to the engine log unless the tagged log is asked for, which has no console here.
    std::string Print(const Engine::Object& object, std::string_view name, bool useGameLog = false) const;
    /// Over a few frames, copies each object of the template's hierarchy, with what lies below it, under the parent
    /// and times it; the report lists the paths slowest first and goes to the development log as well.
    static Engine::Routine InstantiationMeasure(Engine::Ref<Engine::SceneObject> templateObject,
                                                Engine::Ref<Engine::SceneObject> parent, std::string tag,
                                                std::shared_ptr<std::string> report);
    /// Larger values first.
    static int CompareMeasures(const std::pair<std::string, double>& a, const std::pair<std::string, double>& b);

private:
    double value_sum = 0;
    double value_max = 0;
    double value_amount = 0;
    Engine::DateTime timeStamp;
};

namespace Norvane {

/// Checks that log instead of throwing; development builds only.
namespace Assert {
void Null(const Value& value, std::string_view message);
void True(bool flag, std::string_view message);
}  // namespace Assert

namespace DebugUtils {

/// The one shared text builder, emptied.
std::string& SharedLogBuilder();
/// Throw the general error with the message.
void Assert(bool flag, std::string_view messageIfFalse);
void AssertNull(const Value& value, std::string_view messageIfNull);
void WarningNull(const Value& value, std::string_view messageIfNull);
/// The name of the function that called the one asking: the asker takes `std::source_location::current()` as a
/// default argument and hands it on.
std::string GetCallerName(const std::source_location& caller);
/// A JSON-like text of a value; other types show their type name, and with `stringifyUnknownTypes` their text.
std::string Dump(const Value& value, bool stringifyUnknownTypes = false);
/// 'Root' > 'Panel' > 'Button'
std::string GetNameFromTransform(const Ref<SceneObject>& transform);
std::string GetNameInHierarchy(const Ref<SceneObject>& object);
std::string GetNameInHierarchy(const Ref<Component>& component);
/// "(null)" for nothing; anything but an object or a component is an error.
std::string GetNameInHierarchy(const Value& value);

}  // namespace DebugUtils

/// Stacks for the state of developer panels, so that a panel can change a colour, the enabled flag or the tooltip
/// for a while and put it back.
namespace GUIUtils {

void PushGUIColor(Color color);
void PopGUIColor();
void PushGUIBackgroundColor(Color color);
void PopGUIBackgroundColor();
void PushGUIContentColor(Color color);
void PopGUIContentColor();
/// A disabled area stays disabled unless forced.
void PushGUIEnabled(bool enabled, bool forceEnableIfDisabled = false);
void PopGUIEnabled();
void PushGUITooltip(std::string tooltip);
void PopGUITooltip();

void GUIColor(Color color, const Callback<>& action);
void GUIBackgroundColor(Color color, const Callback<>& action);
void GUIEnabled(bool enabled, const Callback<>& action);
void GUIEnabled(bool enabled, bool forceEnableIfDisabled, const Callback<>& action);
void GUITooltip(std::string tooltip, const Callback<>& action);

/// Never lets the callback's error through: it is logged.
void SafeCall(const Callback<>& action);
/// Once a frame: warns of each stack left unbalanced, and empties it.
void CheckForUnbalancedAttributes();
/// Has the check run once a frame for the rest of the run; the first use of any stack does so too.
void WatchBalance();

/// How deep each stack is, in the order colours, backgrounds, contents, enabled flags, tooltips.
std::vector<std::size_t> StackDepths();

inline constexpr float GUIActionButtonOption = 25;  // width of the add and remove buttons
inline constexpr float GUISmallToggleOption = 10;   // width of the toggle box

/// A label style, aligned middle left.
const DevGui::Style& GetToggleStyle();
/// A toggle box and a label that can be tapped as well; the new value.
bool Toggle(std::string_view label, bool value, float width = 0);
inline bool BetterToggle(std::string_view label, bool value) { return Toggle(label, value); }
/// The edited text read as a whole number, or the old value while it does not read.
int IntField(int value, const DevGui::Style* style = nullptr, float width = 0);

/// Draws a list with a title, an add button and a remove button for each element. A removal draws the element that
/// moved into place next, rather than skipping it. Returns the scroll position.
template <class T>
Vec2 LayoutList(Vec2 scrollPosition, std::vector<T>& list, std::string_view title,
                const std::function<void(std::vector<T>&, T&, int, bool, bool)>& drawer,
                const std::function<void(std::vector<T>&)>& add,
                const std::function<void(std::vector<T>&, int)>& remove, bool useScrollLayout, bool drawElementFrame) {
    DevGui::BeginHorizontal();
    DevGui::Label(title.empty() ? "List" : title);
    PushGUIColor({0, 1, 0, 1});
    if (add && DevGui::Button("+", GUIActionButtonOption)) add(list);
    PopGUIColor();
    DevGui::EndHorizontal();
    if (useScrollLayout) scrollPosition = DevGui::BeginScrollView(scrollPosition);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        DevGui::BeginHorizontal(drawElementFrame ? &DevGui::Style::Box() : nullptr);
        DevGui::BeginVertical();
        if (drawer) drawer(list, list[static_cast<std::size_t>(i)], i, i == 0, i == static_cast<int>(list.size()) - 1);
        DevGui::EndVertical();
        PushGUIColor({1, 0, 0, 1});
        if (remove && DevGui::Button("-", GUIActionButtonOption)) {
            const auto before = list.size();
            remove(list, i);
            if (list.size() < before) --i;
        }
        PopGUIColor();
        DevGui::EndHorizontal();
    }
    if (useScrollLayout) DevGui::EndScrollView();
    return scrollPosition;
}

}  // namespace GUIUtils
}  // namespace Norvane
