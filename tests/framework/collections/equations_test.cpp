/*
 * Tests the expression solver from the bottom up: conversion to reverse Polish order, evaluation
 * to a result text, assignment to variables, and use as a condition. Variables come from a small
 * in-memory provider that the solver and the fixture share, so a test can look at what an
 * assignment really stored. Results are texts, and an expression that cannot be resolved gives an
 * empty one. The last test covers the separate comparator that orders texts with numbers in them
 * naturally.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/error.h"
#include "framework/collections/equation_solver.h"
#include "support/world_test.h"

using namespace Norvane::Equations;
using Norvane::Collections::AlphanumComparatorFast;

namespace {

// A variable is either boolean or integer, fixed by its constructor. The getters and setters do
// not check the kind: the integer value of a boolean variable is 0 until it is set.
class Variable final : public IVariable {
public:
    explicit Variable(bool value) : boolean(true), flag(value) {}
    explicit Variable(int value) : number(value) {}
    bool CompareType(const IVariable& other) const override { return other.IsBoolean() == boolean; }
    bool IsBoolean() const override { return boolean; }
    bool IsInteger() const override { return !boolean; }
    bool GetBoolValue() const override { return flag; }
    int GetIntValue() const override { return number; }
    void SetBoolValue(bool value) override { flag = value; }
    void SetIntValue(int value) override { number = value; }

private:
    bool boolean = false;
    bool flag = false;
    int number = 0;
};

class Variables final : public IVariableProvider {
public:
    std::shared_ptr<IVariable> GetVariable(const std::string& name) override {
        const auto found = all.find(name);
        // An unknown name gives null, which the solver turns into an empty result, as the
        // "missing" case below shows.
        return found == all.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<IVariable>> all;
};

class EquationsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        variables->all["flag"] = std::make_shared<Variable>(true);
        variables->all["off"] = std::make_shared<Variable>(false);
        variables->all["n"] = std::make_shared<Variable>(4);
    }
    // Must be declared before the solver, because members are initialized in declaration order and
    // the solver is built from this pointer.
    std::shared_ptr<Variables> variables = std::make_shared<Variables>();
    EquationSolver solver{variables};
};

TEST_F(EquationsTest, ConvertsToReversePolishOrder) {
    const PRNConverter converter;
    using Terms = std::vector<std::string>;
    EXPECT_EQ(converter.convert("a>=b"), (Terms{"a", "b", ">="}));
    EXPECT_EQ(converter.convert("1+2*3"), (Terms{"1", "2", "3", "*", "+"}));
    EXPECT_EQ(converter.convert("(1+2)*3"), (Terms{"1", "2", "+", "3", "*"}));
    // Operators of equal rank group from the left: this is (1-2)-3 = -4, whereas grouping from the
    // right would give 2.
    EXPECT_EQ(converter.convert("1-2-3"), (Terms{"1", "2", "-", "3", "-"}));
    EXPECT_EQ(converter.convert("a||b&&c"), (Terms{"a", "b", "c", "&&", "||"}));
    // A closing bracket without an opening one is an error here, not something to ignore.
    EXPECT_THROW(converter.convert("1)"), Engine::Error);
}

TEST_F(EquationsTest, ResolvesExpressions) {
    // Some results are easy to break by accident. Division by zero gives 0, "!" on an integer
    // gives 0, and sums wrap at 32 bits. Incomplete input such as "1+", two operands with no
    // operator, and empty brackets give an empty text. Comparing an integer with a boolean gives a
    // lower-case "false", while other comparisons answer "True" or "False".
    const std::pair<const char*, const char*> cases[] = {
        {"1+2*3", "7"},
        {"7/0", "0"},
        {"2<3", "True"},
        {"5", "5"},
        {"(5)", "5"},
        {"true", "True"},
        {"1+", ""},
        {"1 2", ""},
        {"!flag", "False"},
        {"flag&&true", "True"},
        {"n*2", "8"},
        {"n>3", "True"},
        {"n", "4"},
        {"!n", "0"},
        {"!5", "0"},
        {"missing", ""},
        {"()", ""},
        {"!off&&flag", "True"},
        {"flag&&!off", "True"},
        {"2147483647+1", "-2147483648"},
        {"n==flag", "false"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(solver.ResolveComplexExpression(expression), expected) << expression;
    }
    // Surrounding blanks and a single sign are accepted; a second sign is not.
    EXPECT_TRUE(EquationSolver::IsInteger(" +5 "));
    EXPECT_TRUE(EquationSolver::IsInteger("-5"));
    EXPECT_FALSE(EquationSolver::IsInteger("+-5"));
    // The true quotient 2147483648 does not fit in an int, and dividing this way directly is
    // undefined in C++. The solver must return the wrapped value instead.
    EXPECT_EQ(EquationSolver::ResolveIntegersEquation(std::numeric_limits<int>::min(), -1, "/"),
              std::numeric_limits<int>::min());
    EXPECT_EQ(EquationSolver::ResolveIntegersEquation(std::numeric_limits<int>::min(), -1, "*"),
              std::numeric_limits<int>::min());
}

TEST_F(EquationsTest, AssignsAndValidates) {
    // The compound form reads, adds and stores: 4+3 = 7. The new value is returned as text and
    // carries over to the next lines.
    EXPECT_EQ(solver.CalculateEquation("n+=3"), "7");
    EXPECT_EQ(variables->all["n"]->GetIntValue(), 7);
    EXPECT_EQ(solver.CalculateEquation("n=n*2"), "14");
    // The "==" must not be taken for an assignment, so n still holds 14 afterwards.
    EXPECT_EQ(solver.CalculateEquation("n==4"), "False");
    EXPECT_EQ(variables->all["n"]->GetIntValue(), 14);
    solver.CalculateEquation("n = 5");  // the target keeps its blank
    EXPECT_EQ(variables->all["n"]->GetIntValue(), 14);
    // An integer cannot be assigned to a boolean variable.
    EXPECT_THROW(solver.CalculateEquation("flag=3"), Engine::Error);

    // No condition at all counts as fulfilled, but one that resolves to an empty text, such as
    // "1+", counts as failed. A result that is a number is neither, so "1+1" throws.
    EXPECT_TRUE(solver.ValidateCondition(std::nullopt));
    EXPECT_TRUE(solver.ValidateCondition(""));
    EXPECT_FALSE(solver.ValidateCondition("1+"));
    EXPECT_TRUE(solver.ValidateCondition("n>10&&flag"));
    EXPECT_THROW(solver.ValidateCondition("1+1"), Engine::Error);
}

TEST_F(EquationsTest, ComparesInNaturalOrder) {
    // Runs of digits compare as numbers, so 9 comes before 10 although the character '9' sorts
    // after '1'.
    EXPECT_LT(AlphanumComparatorFast::Compare("file9", "file10"), 0);
    EXPECT_EQ(AlphanumComparatorFast::Compare("a1", "a1b"), -1);
    EXPECT_GT(AlphanumComparatorFast::Compare("x10y", "x9y"), 0);
    EXPECT_EQ(AlphanumComparatorFast::Compare(std::nullopt, std::nullopt), 0);
    // The numbers are equal, so the lengths decide: 4-2 = 2. Leading zeros therefore sort after
    // the shorter form.
    EXPECT_EQ(AlphanumComparatorFast::Compare("a007", "a7"), 2);
    // Runs longer than any integer, such as timestamps, still compare by value.
    EXPECT_LT(AlphanumComparatorFast::Compare("log_20261229003641123.txt", "log_20261229003641124.txt"), 0);
    EXPECT_GT(AlphanumComparatorFast::Compare("v99999999999999999999", "v100"), 0);
    // Digits of any script count, and the lengths that decide a tie are those of the UTF-16 text.
    EXPECT_LT(AlphanumComparatorFast::Compare("page٩", "page١٠"), 0);
    EXPECT_EQ(AlphanumComparatorFast::Compare("a١", "a1"), 0);
    // The accented letter is two bytes in UTF-8 but one UTF-16 unit, so the difference is 2-1 = 1;
    // counting bytes would give 2.
    EXPECT_EQ(AlphanumComparatorFast::Compare("1é", "1"), 1);
}

}  // namespace
