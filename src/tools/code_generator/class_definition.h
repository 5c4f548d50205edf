#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/value.h"

/// Writes the source file of one class from a description: its imports, namespace, modifiers, base types, member
/// variables and methods with their bodies. A developer's script fills a `ClassDefinition` and calls `GenerateFile`.
namespace Norvane::CodeGenerator {

enum class AccessModifier { Public = 0, Protected = 1, Internal = 2, Private = 3 };
enum class ParameterType { Int = 0, Float = 1, String = 2, Long = 3, UInt = 4, ULong = 5, Class = 6 };

/// The lower-case name, as the generated code spells it.
std::string ToText(AccessModifier modifier);
/// Empty for `Class`, whose text is the name of the class.
std::string ToText(ParameterType type);

class ClassDefinition;

/// A type named either by a built-in kind or by a class.
struct TypeReference {
    ParameterType type = ParameterType::Int;
    std::shared_ptr<const ClassDefinition> classDefinition;
    std::string className;

    std::string ToString() const;
};

/// A parameter of a generated method: its text is the type, a blank and the name.
struct ParameterDefinition : TypeReference {
    std::string name;

    /// Logs "Wrong constructor used for class type parameter" for `Class`, which needs a class name.
    ParameterDefinition(ParameterType type, std::string name);
    ParameterDefinition(std::shared_ptr<const ClassDefinition> classDefinition, std::string name);
    ParameterDefinition(std::string className, std::string name);

    std::string ToString() const;
};

/// The result type of a generated method; its text is the type's.
struct ReturnType : TypeReference {
    /// Logs "Wrong constructor used for class type parameter" for `Class`, which needs a class name.
    explicit ReturnType(ParameterType type);
    explicit ReturnType(std::shared_ptr<const ClassDefinition> classDefinition);
    explicit ReturnType(std::string className);
};

/// A member variable of a generated class.
struct PropertyDefinition : TypeReference {
    std::string name;
    bool isStatic = false;
    bool isConst = false;
    bool isReadonly = false;
    bool setValue = false;  // whether an initial value is written
    Engine::Value value;    // written as its text
    std::string comment;    // kept, not written
    AccessModifier accessModifier = AccessModifier::Public;

    PropertyDefinition(ParameterType type, std::string name, AccessModifier accessModifier, bool isStatic = false,
                       bool isConst = false, bool isReadonly = false, bool setValue = false, Engine::Value value = {},
                       std::string comment = {});
    PropertyDefinition(std::shared_ptr<const ClassDefinition> classDefinition, std::string name,
                       AccessModifier accessModifier, bool isStatic = false, bool isConst = false,
                       bool isReadonly = false, bool setValue = false, Engine::Value value = {},
                       std::string comment = {});
    PropertyDefinition(std::string className, std::string name, AccessModifier accessModifier, bool isStatic = false,
                       bool isConst = false, bool isReadonly = false, bool setValue = false, Engine::Value value = {},
                       std::string comment = {});

    std::string ToString() const;
};

/// A method of a generated class, with its body written as it stands.
struct MethodDefinition {
    std::string methodName;
    std::string fileHeader;  // kept, not written
    std::vector<ParameterDefinition> parameters;
    std::vector<std::string> attributes;
    std::optional<ReturnType> returnType;  // nothing for "void"
    bool isStatic = false;
    bool isVirtual = false;
    bool isOverriden = false;
    std::string comment;  // kept, not written
    AccessModifier accessModifier = AccessModifier::Public;
    std::string body;

    std::string ToString() const;
};

class ClassDefinition {
public:
    ClassDefinition(std::string className, AccessModifier accessModifier);

    /// Writes `className` + ".cs" into `path`, replacing what was there, and logs "File saved as " and its path.
    /// Gives the path written.
    std::filesystem::path GenerateFile(const std::filesystem::path& path) const;
    /// The whole text of the file, indented, with `today` in its header.
    std::string GenerateText(const Engine::DateTime& today) const;

    std::string className;
    std::string classNamespace;
    std::string fileHeader;
    std::vector<std::string> imports;
    bool isStatic = false;
    bool isPartial = false;
    bool isAbstract = false;
    AccessModifier accessModifier;
    std::string inheritsFrom;
    std::vector<std::string> implementedInterfaces;
    std::vector<MethodDefinition> methods;
    std::vector<PropertyDefinition> properties;
};

/// Indents text with tabs by its braces. Only a brace that opens a line counts, and ends its piece; the depth never
/// goes below 0.
std::string Reindent(const std::string& text);

/// Reads a description written as JSON, with the fields of the records above by name. Throws the format error.
ClassDefinition ReadClassDefinition(const std::string& text);

}  // namespace Norvane::CodeGenerator
