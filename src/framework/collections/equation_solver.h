#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvane::Equations {

/// One named variable that holds a whole number or a truth value.
class IVariable {
public:
    virtual ~IVariable() = default;
    virtual bool CompareType(const IVariable& other) const = 0;
    virtual bool IsBoolean() const = 0;
    virtual bool IsInteger() const = 0;
    virtual bool GetBoolValue() const = 0;
    virtual int GetIntValue() const = 0;
    virtual void SetBoolValue(bool value) = 0;
    virtual void SetIntValue(int value) = 0;
};

/// Where the names of a condition come from.
class IVariableProvider {
public:
    virtual ~IVariableProvider() = default;
    /// Empty when there is no variable of that name.
    virtual std::shared_ptr<IVariable> GetVariable(const std::string& name) = 0;
};

/// Turns infix text into reverse Polish order. A minus is always an operator, so negative literals are written as
/// a subtraction; "!" stays part of its term.
class PRNConverter {
public:
    std::vector<std::string> convert(std::string_view expression) const;
    static bool isOperator(std::string_view term);
    static int GetPriority(std::string_view aOperator);

    static constexpr std::string_view seperators[] = {"+", "-", "*", "/", "==", "!=", "<", ">", "||", "&&", "(", ")"};
};

/// Evaluates conditions such as score >= 10 && unlocked, and assignments such as score+=5, over the variables of a
/// provider. Every intermediate value travels as text: numbers in decimal, truth values as "True" and "False".
class EquationSolver {
public:
    explicit EquationSolver(std::shared_ptr<IVariableProvider> variableProvider);

    /// True for no condition; false when it cannot be evaluated. A numeric result is a format error.
    bool ValidateCondition(const std::optional<std::string>& condition);
    /// Empty text when the expression cannot be evaluated; the reason goes to the log.
    std::string ResolveComplexExpression(const std::string& expression);
    /// Assigns to the variable named left of "=", "+=", "-=", "*=" or "/="; returns the value.
    std::string CalculateEquation(const std::string& equation);

    std::shared_ptr<IVariable> GetVariable(const std::string& name);
    static bool IsOperator(std::string_view term);
    static bool IsLogicOperator(std::string_view term);
    static bool IsArythmeticOperator(std::string_view term);
    static bool IsBoolean(std::string_view value);
    static bool IsInteger(std::string_view value);
    int GetInteger(const std::string& value);
    bool GetBoolean(const std::string& value);
    static bool TestBooleans(bool left, bool right, std::string_view cOperator);
    static bool TestIntegers(int left, int right, std::string_view cOperator);
    /// Wraps around on overflow; division truncates, and by zero gives 0.
    static int ResolveIntegersEquation(int left, int right, std::string_view cOperator);
    std::string ResolveOperation(const std::string& left, const std::string& right, std::string_view operation);

    static constexpr std::string_view arythmeticOperators[] = {"+", "-", "*", "/"};
    static constexpr std::string_view logicOperators[] = {"||", "&&", "==", "!=", "<=", ">=", ">", "<"};
    static constexpr std::string_view assignOperators[] = {"+=", "-=", "*=", "/=", "="};

private:
    PRNConverter prnConventer;
    std::shared_ptr<IVariableProvider> variableProvider;
};

}  // namespace Norvane::Equations

namespace Norvane::Collections {

/// Compares texts in natural order, so file9 comes before file10. Runs of digits compare by value at any length.
/// Not a strict weak order (a007 and a7 differ though their runs are equal): do not sort with it.
class AlphanumComparatorFast {
public:
    /// Absent texts compare equal to anything.
    static int Compare(const std::optional<std::string_view>& x, const std::optional<std::string_view>& y);
};

}  // namespace Norvane::Collections
