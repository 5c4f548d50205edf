/*
 * Evaluates conditions and assignments over named variables, and compares texts in natural order.
 * PRNConverter puts each operator after its operands; ResolveComplexExpression runs those terms
 * over a stack of strings, and ResolveOperation works out each pair. Names stay names until an
 * operation needs their value and asks the provider. CalculateEquation splits off the target,
 * evaluates the right side the same way and only then writes to the variable. Unknown names and
 * wrong term counts are logged and give a fallback, whereas a stray closing bracket or a result of
 * the wrong kind throws.
 */
#include "framework/collections/equation_solver.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/culture.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "framework/norvane.h"

namespace Norvane::Equations {

namespace {

template <std::size_t N>
bool In(const std::string_view (&table)[N], std::string_view term) {
    return std::ranges::find(table, term) != std::end(table);
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

bool ParseBoolean(const std::string& value) {
    if (!EquationSolver::IsBoolean(value)) throw Error(ErrorKind::Format, "'" + value + "' is not a truth value.");
    return ToLower(value) == "true";
}

int ParseIntegerStrict(const std::string& value) {
    const auto parsed = Culture::Invariant().ParseInt(value);
    if (!parsed) throw Error(ErrorKind::Format, "'" + value + "' is not a whole number.");
    return *parsed;
}

/// A "!" in front of a name negates the truth value; the name is what is looked up.
std::string_view Unnegated(std::string_view term) { return term.starts_with('!') ? term.substr(1) : term; }

}  // namespace

// Operands go straight to the output, while operators wait on the stack until one of lower or
// equal priority, a closing bracket or the end releases them. For a+2*3>=7 the * outranks the
// waiting + and goes on top of it; >= then releases both, which gives a 2 3 * + 7 >=.
std::vector<std::string> PRNConverter::convert(std::string_view expression) const {
    std::string spaced(expression);
    for (const auto separator : seperators) {
        spaced = ReplaceAll(spaced, separator, " " + std::string(separator) + " ");
    }
    // The table holds "<" and ">" but not "<=" and ">=", so a<=b has become "a < =b" by now and is
    // joined again here.
    spaced = ReplaceAll(ReplaceAll(spaced, "< =", "<= "), "> =", ">= ");

    std::vector<std::string> output;
    std::vector<std::string> stack;
    for (const auto& term : Split(spaced, " ", EmptyPieces::Drop)) {
        if (term.empty()) continue;
        if (!isOperator(term)) {
            output.push_back(term);
        } else if (term == "(") {
            stack.push_back(term);
        } else if (term == ")") {
            for (;;) {
                if (stack.empty()) throw Error::IndexOutOfRange("A closing bracket has no opening one.");
                auto top = std::move(stack.back());
                stack.pop_back();
                if (top == "(") break;
                output.push_back(std::move(top));
            }
        } else {
            // Equal priority releases too, which groups operators from the left: 8-3-2 becomes 8 3
            // - 2 - and gives 3, not 7. An open bracket has priority 0, below every operator that
            // gets here, so the loop stops at it.
            while (!stack.empty() && GetPriority(stack.back()) >= GetPriority(term)) {
                output.push_back(std::move(stack.back()));
                stack.pop_back();
            }
            stack.push_back(term);
        }
    }
    // An opening bracket that was never closed moves out as well and counts as a term: (1+2
    // becomes 1 2 + ( and ends with two values, which ResolveComplexExpression rejects.
    while (!stack.empty()) {
        output.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return output;
}

bool PRNConverter::isOperator(std::string_view term) { return In(seperators, term) || term == "<=" || term == ">="; }

int PRNConverter::GetPriority(std::string_view aOperator) {
    if (aOperator == "*" || aOperator == "/") return 1000;
    if (aOperator == "+" || aOperator == "-") return 900;
    if (aOperator == "<" || aOperator == ">" || aOperator == "<=" || aOperator == ">=") return 800;
    if (aOperator == "==" || aOperator == "!=") return 700;
    if (aOperator == "&&") return 600;
    if (aOperator == "||") return 500;
    return 0;
}

EquationSolver::EquationSolver(std::shared_ptr<IVariableProvider> variableProvider)
    : variableProvider(std::move(variableProvider)) {}

bool EquationSolver::ValidateCondition(const std::optional<std::string>& condition) {
    if (!condition || condition->empty()) return true;
    const auto result = ResolveComplexExpression(*condition);
    // A failed evaluation returns empty text. It must not reach ParseBoolean, which would throw
    // instead of answering false.
    return !result.empty() && ParseBoolean(result);
}

std::string EquationSolver::ResolveComplexExpression(const std::string& expression) {
    if (expression.empty()) return {};
    const auto tokens = prnConventer.convert(expression);
    if (tokens.empty()) return {};
    // A lone term has no operator to drive the loop below. A truth value is compared with "true"
    // instead, by "==" or, after a "!", by "!=". The bare name is passed on, because GetBoolean
    // would apply the "!" a second time.
    if (tokens.size() == 1) {
        const std::string& token = tokens.front();
        const bool negated = token.starts_with('!');
        const std::string name(Unnegated(token));
        const auto comparison = negated ? "!=" : "==";
        if (IsBoolean(name)) return ResolveOperation(name, "true", comparison);
        // A number cannot be negated either: "!5" is read as a name, which no variable has.
        if (IsInteger(name)) return std::to_string(GetInteger(token));
        const auto variable = GetVariable(name);
        if (!variable) return {};
        if (variable->IsBoolean()) return ResolveOperation(name, "true", comparison);
        // A whole number cannot be negated: "!n" is read as a name of its own.
        return std::to_string(GetInteger(token));
    }

    // With score at 12 and unlocked true, score >= 10 && unlocked arrives as score 10 >= unlocked
    // &&: the first operation leaves "True", and the second joins it with unlocked. && and || do
    // not stop early, so names on both sides are looked up.
    std::vector<std::string> values;
    for (const auto& token : tokens) {
        if (!IsOperator(token)) {
            values.push_back(token);
            continue;
        }
        if (values.size() < 2) {
            Log::Error("Expression '" + expression + "' was parsed to invalid RPN representation. To few terms!");
            return {};
        }
        // The right operand was pushed last and comes off first; the other order would turn 8-3
        // into 3-8.
        const auto right = std::move(values.back());
        values.pop_back();
        const auto left = std::move(values.back());
        values.pop_back();
        values.push_back(ResolveOperation(left, right, token));
    }
    if (values.size() == 1) return values.front();
    Log::Error("Condition '" + expression +
               "' was parsed to invalid RPN representation. Wrong amount of items on stack at the end of resolving! " +
               std::to_string(values.size()));
    return {};
}

std::string EquationSolver::CalculateEquation(const std::string& equation) {
    // Blanking the comparisons leaves only an assignment's "=" to split at. The table must list
    // "<=" and ">=" before "<" and ">": otherwise the "=" of score<=5 would stay behind and look
    // like an assignment.
    std::string blanked = equation;
    for (const auto op : logicOperators) blanked = ReplaceAll(blanked, op, " ");

    std::string target;
    std::string rightSide = equation;
    const auto pieces = Split(blanked, "=");
    if (pieces.size() >= 2 && !pieces.front().empty()) {
        const std::string& first = pieces.front();
        const std::string op = std::string(1, first.back()) + "=";
        if (In(assignOperators, op)) {
            target = first.substr(0, first.size() - 1);
            // The brackets hold the right side together: with score at 10, score-=2+3 becomes
            // score-(2+3) and gives 5, whereas score-2+3 would give 11.
            rightSide = ReplaceAll(blanked, op, std::string(1, op.front()) + "(") + ")";
        } else {
            target = first;
            // Cut from the untouched text, since the right side may hold comparisons: open=a==b
            // assigns the result of a==b to open.
            rightSide = equation.substr(equation.find('=') + 1);
        }
    } else if (pieces.size() >= 2) {
        rightSide = equation.substr(equation.find('=') + 1);
    }

    auto value = ResolveComplexExpression(rightSide);
    if (target.empty()) return value;
    const auto variable = GetVariable(target);
    if (!variable) return value;
    if (variable->IsBoolean()) {
        // Parsing comes before the setter, so a value of the wrong kind, such as "5" for a truth
        // value, throws and leaves the variable as it was.
        variable->SetBoolValue(ParseBoolean(value));
    } else if (variable->IsInteger()) {
        variable->SetIntValue(ParseIntegerStrict(value));
    }
    return value;
}

// Callers must test for null. Without a provider every name counts as unknown.
std::shared_ptr<IVariable> EquationSolver::GetVariable(const std::string& name) {
    auto variable = variableProvider ? variableProvider->GetVariable(name) : nullptr;
    if (!variable) Log::Error("Condition is trying to access unexisting variable " + name);
    return variable;
}

bool EquationSolver::IsOperator(std::string_view term) { return IsLogicOperator(term) || IsArythmeticOperator(term); }
bool EquationSolver::IsLogicOperator(std::string_view term) { return In(logicOperators, term); }
bool EquationSolver::IsArythmeticOperator(std::string_view term) { return In(arythmeticOperators, term); }

bool EquationSolver::IsBoolean(std::string_view value) {
    const auto lower = ToLower(value);
    return lower == "true" || lower == "false";
}

bool EquationSolver::IsInteger(std::string_view value) { return Culture::Invariant().ParseInt(value).has_value(); }

// A literal wins over a variable of the same name. An unknown name, or a variable that holds no
// whole number, counts as 0, so missing+5 gives 5.
int EquationSolver::GetInteger(const std::string& value) {
    if (const auto parsed = Culture::Invariant().ParseInt(value)) return *parsed;
    const auto variable = GetVariable(value);
    return variable && variable->IsInteger() ? variable->GetIntValue() : 0;
}

bool EquationSolver::GetBoolean(const std::string& value) {
    if (IsBoolean(value)) return ToLower(value) == "true";
    const bool negated = value.starts_with('!');
    const auto variable = GetVariable(std::string(Unnegated(value)));
    if (!variable || !variable->IsBoolean()) return false;
    return variable->GetBoolValue() != negated;
}

bool EquationSolver::TestBooleans(bool left, bool right, std::string_view cOperator) {
    if (cOperator == "==") return left == right;
    if (cOperator == "!=") return left != right;
    if (cOperator == "||") return left || right;
    if (cOperator == "&&") return left && right;
    return false;
}

// Numbers do not serve as truth values: 1 && 1 matches no case and gives false.
bool EquationSolver::TestIntegers(int left, int right, std::string_view cOperator) {
    if (cOperator == "==") return left == right;
    if (cOperator == "!=") return left != right;
    if (cOperator == "<=") return left <= right;
    if (cOperator == ">=") return left >= right;
    if (cOperator == "<") return left < right;
    if (cOperator == ">") return left > right;
    return false;
}

int EquationSolver::ResolveIntegersEquation(int left, int right, std::string_view cOperator) {
    // Signed overflow is undefined, whereas unsigned arithmetic wraps: 2147483647 + 1 gives
    // -2147483648. Division keeps the signed values, because its result depends on their signs.
    const auto a = static_cast<std::uint32_t>(left);
    const auto b = static_cast<std::uint32_t>(right);
    if (cOperator == "+") return static_cast<int>(a + b);
    if (cOperator == "-") return static_cast<int>(a - b);
    if (cOperator == "*") return static_cast<int>(a * b);
    if (cOperator == "/") {
        if (right == 0) return 0;
        // The one quotient that does not fit wraps to itself.
        if (left == std::numeric_limits<int>::min() && right == -1) return left;
        return left / right;
    }
    Log::Error("Unknown integer operation! " + std::string(cOperator));
    return left;
}

std::string EquationSolver::ResolveOperation(const std::string& left, const std::string& right,
                                             std::string_view operation) {
    // A literal on either side decides the kind of the operation, and truth values are tested
    // first. Results of earlier operations are literals too, so they take one of these two
    // branches; the code below sees only terms that are neither.
    if (IsBoolean(left) || IsBoolean(right)) {
        return BooleanText(TestBooleans(GetBoolean(left), GetBoolean(right), operation));
    }
    if (IsInteger(left) || IsInteger(right)) {
        const int a = GetInteger(left), b = GetInteger(right);
        if (IsLogicOperator(operation)) return BooleanText(TestIntegers(a, b, operation));
        return std::to_string(ResolveIntegersEquation(a, b, operation));
    }
    const auto leftVariable = GetVariable(std::string(Unnegated(left)));
    const auto rightVariable = GetVariable(std::string(Unnegated(right)));
    // Lower case reads the same as BooleanText's "False", since IsBoolean ignores case. Arithmetic
    // gets this answer too, so a later operation takes a failed a+b for a truth value.
    if (!leftVariable || !rightVariable) return "false";
    if (!leftVariable->CompareType(*rightVariable)) {
        Log::Error("Variable types mismatch!" + left + ", " + right);
        return "false";
    }
    // The "!" was removed only for the lookup; GetBoolean gets the full term and applies it.
    if (leftVariable->IsBoolean()) return BooleanText(TestBooleans(GetBoolean(left), GetBoolean(right), operation));
    if (!leftVariable->IsInteger()) return "false";
    const int a = leftVariable->GetIntValue(), b = rightVariable->GetIntValue();
    if (IsLogicOperator(operation)) return BooleanText(TestIntegers(a, b, operation));
    return std::to_string(ResolveIntegersEquation(a, b, operation));
}

}  // namespace Norvane::Equations

namespace Norvane::Collections {

namespace {

bool IsDigit(char32_t c) { return DecimalDigitValue(c) >= 0; }

// `at` must lie inside the text. A run has at least one character, which keeps the loop in Compare
// moving: file10b splits into file, 10 and b. The result is a view and must not outlive the text.
std::u32string_view Chunk(std::u32string_view text, std::size_t at) {
    const bool digits = IsDigit(text[at]);
    std::size_t end = at + 1;
    while (end < text.size() && IsDigit(text[end]) == digits) ++end;
    return text.substr(at, end - at);
}

/// By value at any length and in any script: without leading zeros, the longer run is the larger number.
int CompareDigits(std::u32string_view a, std::u32string_view b) {
    // Turns digits of any script into ASCII ones and drops zeros only while nothing has been kept:
    // 0100 becomes 100, and 000 becomes empty, the smallest number.
    const auto significant = [](std::u32string_view run) {
        std::string values;
        for (const char32_t digit : run) {
            if (values.empty() && DecimalDigitValue(digit) == 0) continue;
            values += static_cast<char>('0' + DecimalDigitValue(digit));
        }
        return values;
    };
    const std::string x = significant(a), y = significant(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return (order > 0) - (order < 0);
}

}  // namespace

// The first unequal pair of runs decides. If none differs before a text runs out, the one that is
// shorter as a whole comes first. Callers should use only the sign, since that last step returns a
// difference of lengths.
int AlphanumComparatorFast::Compare(const std::optional<std::string_view>& x,
                                    const std::optional<std::string_view>& y) {
    if (!x || !y) return 0;
    const std::u32string a = ToUtf32(*x), b = ToUtf32(*y);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto left = Chunk(a, i);
        const auto right = Chunk(b, j);
        i += left.size();
        j += right.size();
        const int order = IsDigit(left.front()) && IsDigit(right.front())
                              ? CompareDigits(left, right)
                              : Culture::Current().Compare(ToUtf8(left), ToUtf8(right));
        if (order != 0) return order;
    }
    // Lengths count UTF-16 units, as stored names are measured everywhere else.
    return Utf16Length(*x) - Utf16Length(*y);
}

}  // namespace Norvane::Collections
