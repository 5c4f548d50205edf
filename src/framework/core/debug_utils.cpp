/*
 * Gathers development aids: flag-gated engine-log lines, a stopwatch, checks, text dumps of
 * values, and save-and-restore stacks for the state of developer panels. The Dev log functions and
 * the logging checks depend on compile-time flags, while the throwing checks work in every build.
 * The stopwatch collects intervals until it is reset, and the instantiation measurement drives one
 * stopwatch over many frames. The panel stacks live in one run-local record; the first function to
 * touch it also subscribes the balance check, so pushes and pops have to match before that check
 * next runs.
 */
#include "framework/core/debug_utils.h"

#include <array>

#include "engine/base/culture.h"
#include "engine/base/ordered_map.h"
#include "engine/base/run_local.h"
#include "engine/base/type.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/dev_gui.h"
#include "framework/core/application_utils.h"
#include "framework/data/data_utils.h"
#include "framework/data/scene_object_extensions.h"

namespace Dev {
namespace {
void Write(bool compiled, Engine::LogKind kind, std::string_view message) {
    if (compiled) Engine::Log::Write(kind, message);
}
// An empty pointer holds no exception to report, so it is dropped even in builds that log.
void WriteException(bool compiled, const std::exception_ptr& error) {
    if (compiled && error) Engine::Log::Exception(error);
}
}  // namespace

void Log(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(enabled, Engine::LogKind::Log, message);
}
void LogWarning(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(enabled, Engine::LogKind::Warning, message);
}
void LogError(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(enabled, Engine::LogKind::Error, message);
}
void LogException(const std::exception_ptr& error, const Engine::Ref<Engine::Object>&) {
    WriteException(enabled, error);
}
// Follows the verbose flag alone: a build with VERBOSE_LOG but without DEBUG writes these lines
// and still drops those of Dev::Log.
void VerboseLog(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(verbose, Engine::LogKind::Log, message);
}
void VerboseLogWarning(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(verbose, Engine::LogKind::Warning, message);
}
void VerboseLogError(std::string_view message, const Engine::Ref<Engine::Object>&) {
    Write(verbose, Engine::LogKind::Error, message);
}
void VerboseLogException(const std::exception_ptr& error, const Engine::Ref<Engine::Object>&) {
    WriteException(verbose, error);
}
}  // namespace Dev

void MeasureTime::Start() { timeStamp = Engine::DateTime::UtcNow(); }

// Adds the time since the last Start and leaves that start in place, so each call needs a Start of
// its own. Intervals of 2 s and 4 s give a sum of 6, a maximum of 4 and a count of 2, hence an
// average of 3.
void MeasureTime::Stop() {
    const double seconds = (Engine::DateTime::UtcNow() - timeStamp).TotalSeconds();
    value_sum += seconds;
    value_max = std::max(value_max, seconds);
    value_amount += 1;
}

// Leaves timeStamp alone, so an interval that is already running can still be stopped afterwards.
void MeasureTime::Reset() { value_max = value_sum = value_amount = 0; }

// Stop comes first because Print reads finished intervals only, and Start comes last so that the
// time spent printing falls into neither interval. Earlier intervals that were not reset are part
// of the printed figures too.
void MeasureTime::Checkpoint(const Engine::Object& object, std::string_view name, bool useGameLog) {
    Stop();
    Print(object, name, useGameLog);
    Reset();
    Start();
}

std::string MeasureTime::Print(const Engine::Object& object, std::string_view name, bool useGameLog) const {
    const auto& culture = Engine::Culture::Current();
    // Figures are kept in seconds: an average of 0.025 prints as 25 with ms, while the sum is
    // printed in seconds as it is.
    const auto number = [&](double value) { return culture.FormatNumber(static_cast<float>(value)); };
    std::string text = object.GetType().Name() + "." + std::string(name) +
                       " measure average: " + number(average() * 1000) + "ms, max: " + number(maximum() * 1000) +
                       "ms, sum: " + number(sum()) + "s ===";
    if (!useGameLog) Engine::Log::Info(text);
    return text;
}

// The arguments are taken by value because the routine outlives the call that made it and reads
// them after it was suspended. The text reaches the caller through the shared report, which is
// filled only after the last copy.
Engine::Routine MeasureTime::InstantiationMeasure(Engine::Ref<Engine::SceneObject> templateObject,
                                                  Engine::Ref<Engine::SceneObject> parent, std::string /*tag*/,
                                                  std::shared_ptr<std::string> report) {
    using namespace Engine;
    co_await NextFrame();
    struct Pending {
        Ref<SceneObject> object;
        std::string path;
    };
    std::vector<Pending> pending;
    // The lambda receives itself as an argument because it cannot name itself in its own body. A
    // parent is recorded before its children, with paths such as /Root/Panel/Button.
    const auto walk = [&](const auto& self, const Ref<SceneObject>& object, const std::string& parentPath) -> void {
        if (!object) return;
        const std::string path = parentPath + "/" + object->Name();
        pending.push_back({object, path});
        for (const auto& child : object->Children()) self(self, child, path);
    };
    // The list is complete before the first copy exists, so copies placed under the parent cannot
    // join it. An empty template leaves the list empty, and the report becomes an empty text.
    walk(walk, templateObject, "");
    co_await NextFrame();

    constexpr int repeats = 1;
    MeasureTime measure;
    OrderedMap<std::string, double> seconds;
    for (const auto& [object, path] : pending) {
        // Frames pass between the copies, so an object found by the walk may be gone by now.
        if (!object) continue;
        measure.Start();
        const auto copy = Norvane::SceneObjectExtensions::Clone(object);
        // Placed below the parent as the original stands below its own, under the original's name.
        copy->SetParent(parent, false);
        if (!parent) {
            copy->SetLocalScale(Vec3(1));
            copy->SetLocalPosition(Vec3());
            copy->SetLocalRotation(Quat());
        }
        copy->SetName(object->Name());
        measure.Stop();
        // After a single Start and Stop the average is that one interval. Siblings of the same
        // name share a path, so their times are added in one entry.
        seconds[path] += measure.average();
        measure.Reset();
        // Destroyed outside the timed span. Waiting a frame after each copy spreads the work out
        // instead of stalling one frame with all of it.
        copy->Destroy();
        co_await NextFrame();
    }
    // Copied into a vector because the sort needs to reorder the entries by time. Paths with equal
    // times may come out in either order.
    std::vector<std::pair<std::string, double>> slowestFirst(seconds.begin(), seconds.end());
    std::ranges::sort(slowestFirst, [](const auto& a, const auto& b) { return CompareMeasures(a, b) < 0; });
    std::string text;
    for (const auto& [path, total] : slowestFirst) {
        text += Culture::Current().FormatNumber(total / repeats) + " : " + path + "\n";
    }
    if (report) *report = text;
    Dev::Log(text);
    co_await NextFrame();
}

// Each comparison counts as 0 or 1. For 3 against 5 the result is 1 - 0 = 1, which puts the 3
// behind; for 5 against 3 it is -1. Equal values give 0, so the sort's test for less than zero
// stays a strict order.
int MeasureTime::CompareMeasures(const std::pair<std::string, double>& a, const std::pair<std::string, double>& b) {
    return (a.second < b.second) - (a.second > b.second);
}

namespace Norvane {

namespace {
// A value can be present and of the object kind while the reference inside it is empty, so both
// are tested.
bool IsGone(const Value& value) {
    if (value.IsAbsent()) return true;
    return value.Kind() == ValueKind::Object && !value.GetObject();
}
}  // namespace

void Assert::Null(const Value& value, std::string_view message) {
    if (Dev::enabled && IsGone(value)) Log::Error("Object is null or was destroyed. " + std::string(message));
}

void Assert::True(bool flag, std::string_view message) {
    if (Dev::enabled && !flag) Log::Error("Value is false. " + std::string(message));
}

namespace DebugUtils {

// Each call empties the text that earlier callers may still hold by reference, so copy the result
// out before calling anything that could ask for the builder.
std::string& SharedLogBuilder() {
    auto& builder = RunLocal<std::string>();
    builder.clear();
    return builder;
}

// Throws whatever the build flags are, unlike the checks in the Assert namespace.
void Assert(bool flag, std::string_view messageIfFalse) {
    if (!flag) throw Error(ErrorKind::General, std::string(messageIfFalse));
}

void AssertNull(const Value& value, std::string_view messageIfNull) {
    if (value.IsAbsent()) throw Error(ErrorKind::General, std::string(messageIfNull));
}

void WarningNull(const Value& value, std::string_view messageIfNull) {
    if (value.IsAbsent()) Log::Warning(std::string(messageIfNull));
}

std::string GetCallerName(const std::source_location& caller) {
    // The compiler's text holds the return type and parameters around the name.
    std::string_view name = caller.function_name();
    // The parameters are cut first because they can hold blanks and colons of their own. From void
    // Game::Hud::Show(const Item& item) this leaves void Game::Hud::Show, the next step
    // Game::Hud::Show, and the last one Show.
    if (const auto open = name.find('('); open != std::string_view::npos) name = name.substr(0, open);
    if (const auto blank = name.rfind(' '); blank != std::string_view::npos) name = name.substr(blank + 1);
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) name = name.substr(colons + 2);
    return std::string(name);
}

namespace {

std::string Quoted(std::string_view text) { return "\"" + ReplaceAll(text, "\"", "\\\"") + "\""; }

void DumpHelper(std::string& out, const Value& value, bool stringifyUnknownTypes) {
    switch (value.Kind()) {
        case ValueKind::Absent: out += "null"; return;
        case ValueKind::Map: {
            out += "{";
            bool first = true;
            for (const auto& [key, entry] : *value.AsMap()) {
                // The exchange yields true for the first entry alone, so commas stand between
                // entries and an empty map gives {}.
                if (!std::exchange(first, false)) out += ",";
                // Keys take the same path as entries, so a text key is quoted and a number is not:
                // key 1 with the text a gives {1:"a"}.
                DumpHelper(out, key, stringifyUnknownTypes);
                out += ":";
                DumpHelper(out, entry, stringifyUnknownTypes);
            }
            out += "}";
            return;
        }
        case ValueKind::List: {
            out += "[";
            bool first = true;
            for (const auto& element : *value.AsList()) {
                if (!std::exchange(first, false)) out += ",";
                DumpHelper(out, element, stringifyUnknownTypes);
            }
            out += "]";
            return;
        }
        case ValueKind::Text: out += Quoted(value.As<std::string>()); return;
        case ValueKind::Boolean: out += value.As<bool>() ? "true" : "false"; return;
        case ValueKind::Float:
        case ValueKind::Double: out += Culture::Current().FormatNumber(DataUtils::SafeToDouble(value)); return;
        case ValueKind::Int16:
        case ValueKind::Int32:
        case ValueKind::Int64: out += std::to_string(DataUtils::SafeToLong(value)); return;
        // Unsigned kinds are converted apart from the signed ones because the upper half of the
        // 64-bit range has no signed counterpart.
        case ValueKind::UInt16:
        case ValueKind::UInt32:
        case ValueKind::UInt64: out += std::to_string(DataUtils::SafeToUnsignedLong(value)); return;
        case ValueKind::Character: out += "'" + value.ToString() + "'"; return;
        default:
            out += "(" + value.TypeName() + ")";
            if (stringifyUnknownTypes) out += "=" + Quoted(value.ToString());
    }
}

}  // namespace

std::string Dump(const Value& value, bool stringifyUnknownTypes) {
    std::string out;
    DumpHelper(out, value, stringifyUnknownTypes);
    return out;
}

std::string GetNameFromTransform(const Ref<SceneObject>& transform) {
    return SceneObjectExtensions::GetNameWithPredecessors(transform, '\'');
}

std::string GetNameInHierarchy(const Ref<SceneObject>& object) { return GetNameFromTransform(object); }

// The component must be present, since it is dereferenced at once. The result reads like 'Root' >
// 'Panel' (component 'Image').
std::string GetNameInHierarchy(const Ref<Component>& component) {
    return GetNameFromTransform(component->Owner()) + " (component '" + component->GetType().Name() + "')";
}

std::string GetNameInHierarchy(const Value& value) {
    if (value.IsAbsent()) return "(null)";
    if (const auto object = value.TryAs<Ref<SceneObject>>()) return GetNameInHierarchy(*object);
    if (const auto component = value.TryAs<Ref<Component>>()) return GetNameInHierarchy(*component);
    throw Error(ErrorKind::General, "Unsupported object type.");
}

}  // namespace DebugUtils

namespace GUIUtils {
namespace {

constexpr std::size_t manyPushes = 9999;

// Holds the values that were in force before each push, not the pushed ones; those go straight
// into the panel state.
struct Stacks {
    std::vector<Color> colors, backgroundColors, contentColors;
    std::vector<bool> enabledStack;
    std::vector<std::string> tooltips;
    bool watched = false;
};
void Watch(Stacks& stacks);
/// The first use in a run has the balance checked once a frame from then on.
Stacks& State() {
    auto& stacks = RunLocal<Stacks>();
    if (!stacks.watched) Watch(stacks);
    return stacks;
}
void Watch(Stacks& stacks) {
    // Set before subscribing, so that a call to State on the way cannot subscribe a second time.
    // The check itself calls State each frame and relies on this flag as well.
    stacks.watched = true;
    ApplicationUtils::Instance().onUpdate += Unowned([] { CheckForUnbalancedAttributes(); });
}
DevGui::State& Gui() { return DevGui::Current(); }

template <class T>
void CheckStack(const std::vector<T>& stack) {
    // Tested before the new value is added, so the first warning comes with the push that finds
    // 10000 values already stored.
    if (stack.size() > manyPushes) Log::Warning("Many PushGUIColor cals without PopGUIColor.");
}

template <class T>
void Push(std::vector<T>& stack, T& current, T value) {
    // Saves the old value, then replaces it. Starting from white, pushing red and then green
    // stores white and red; the first pop brings back red, the second white.
    CheckStack(stack);
    stack.push_back(current);
    current = std::move(value);
}

/// False when there was nothing to pop.
template <class T>
bool Pop(std::vector<T>& stack, T& current) {
    if (stack.empty()) return false;
    current = std::move(stack.back());
    stack.pop_back();
    return true;
}

}  // namespace

void PushGUIColor(Color color) { Push(State().colors, Gui().color, color); }
// The pops for the colour and the enabled flag throw on an empty stack. Those for background,
// content and tooltip ignore the result of Pop and leave the state as it is.
void PopGUIColor() {
    if (!Pop(State().colors, Gui().color)) throw Error::InvalidOperation("Can't pop color. Stack is empty.");
}
void PushGUIBackgroundColor(Color color) { Push(State().backgroundColors, Gui().backgroundColor, color); }
void PopGUIBackgroundColor() { Pop(State().backgroundColors, Gui().backgroundColor); }
void PushGUIContentColor(Color color) { Push(State().contentColors, Gui().contentColor, color); }
void PopGUIContentColor() { Pop(State().contentColors, Gui().contentColor); }

void PushGUIEnabled(bool enabled, bool forceEnableIfDisabled) {
    auto& stack = State().enabledStack;
    CheckStack(stack);
    // Stored even when the flag is not changed, so that each push has its pop. In a disabled area,
    // pushing true stores false and stays disabled; when forced it becomes enabled, and the pop
    // disables it again.
    stack.push_back(Gui().enabled);
    if (Gui().enabled || forceEnableIfDisabled) Gui().enabled = enabled;
}
void PopGUIEnabled() {
    auto& stack = State().enabledStack;
    if (stack.empty()) throw Error::InvalidOperation("Can't pop enabled status. Stack is empty.");
    Gui().enabled = stack.back();
    stack.pop_back();
}

void PushGUITooltip(std::string tooltip) { Push(State().tooltips, Gui().tooltip, std::move(tooltip)); }
void PopGUITooltip() { Pop(State().tooltips, Gui().tooltip); }

// Needs no handler of its own: SafeCall catches what the action throws, so the pop is reached. The
// other functions that take an action are built the same way.
void GUIColor(Color color, const Callback<>& action) {
    PushGUIColor(color);
    SafeCall(action);
    PopGUIColor();
}
void GUIBackgroundColor(Color color, const Callback<>& action) {
    PushGUIBackgroundColor(color);
    SafeCall(action);
    PopGUIBackgroundColor();
}
void GUIEnabled(bool enabled, const Callback<>& action) { GUIEnabled(enabled, false, action); }
void GUIEnabled(bool enabled, bool forceEnableIfDisabled, const Callback<>& action) {
    PushGUIEnabled(enabled, forceEnableIfDisabled);
    SafeCall(action);
    PopGUIEnabled();
}
void GUITooltip(std::string tooltip, const Callback<>& action) {
    PushGUITooltip(std::move(tooltip));
    SafeCall(action);
    PopGUITooltip();
}

void SafeCall(const Callback<>& action) {
    try {
        // Thrown inside the try block, so an empty callback is logged like any other error and
        // does not reach the caller.
        if (!action) throw Error::NullArgument("action");
        action();
    } catch (...) {
        Log::Exception();
    }
}

void CheckForUnbalancedAttributes() {
    auto& stacks = State();
    // Generic because the stacks hold different types. Clearing drops the saved values without
    // writing them back, and it keeps one forgotten push from being reported again every frame.
    const auto check = [](auto& stack) {
        if (stack.empty()) return;
        Log::Warning("Some unbalanced push/pop attributes managed by Norvane.GUIUtils.");
        stack.clear();
    };
    check(stacks.colors);
    check(stacks.backgroundColors);
    check(stacks.contentColors);
    check(stacks.enabledStack);
    check(stacks.tooltips);
}

void WatchBalance() { State(); }

const DevGui::Style& GetToggleStyle() {
    // Built on the first call and kept, so callers may hold on to the reference. The alignment is
    // set on a local copy of the label style.
    static const DevGui::Style style = [] {
        DevGui::Style label = DevGui::Style::Label();
        label.alignment = TextAnchor::MiddleLeft;
        return label;
    }();
    return style;
}

bool Toggle(std::string_view label, bool value, float width) {
    DevGui::BeginHorizontal();
    const bool boxed = DevGui::Toggle(value, GUISmallToggleOption);
    // Both controls are drawn in each call, before either answer is used. A tap on the label wins
    // and flips the old value, so true becomes false; otherwise the box decides.
    const bool labelTapped = DevGui::Button(label, width, GetToggleStyle());
    DevGui::EndHorizontal();
    return labelTapped ? !value : boxed;
}

int IntField(int value, const DevGui::Style* style, float width) {
    const auto edited = DevGui::TextField(std::to_string(value), width, style ? *style : DevGui::Style::Box());
    // The culture is fixed so that reading does not depend on the user's settings. With a value of
    // 12, the text abc does not parse and 12 is returned.
    return Culture::Invariant().ParseInt(edited).value_or(value);
}

// Goes through State, so merely asking for the depths also starts the balance check.
std::vector<std::size_t> StackDepths() {
    const auto& s = State();
    return {s.colors.size(), s.backgroundColors.size(), s.contentColors.size(), s.enabledStack.size(),
            s.tooltips.size()};
}

}  // namespace GUIUtils
}  // namespace Norvane
