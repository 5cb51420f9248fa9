#pragma once
// The base of every object that an archive stores by class: elements, their nested objects,
// the records of the archive-based files. Each such class registers its name, its schema and
// a factory once; a reader re-creates objects only from registered names.
//
// In a class declaration:           PLAT_DECLARE_SERIAL(EPath)
// In its source file:               PLAT_IMPLEMENT_SERIAL(EPath, 105 | plat::VersionableSchema)
// The class needs a default constructor and overrides Serialize(plat::Archive&).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Archive;
class Serializable;

// Marks a schema as versionable: a reader accepts any stored schema of the class and hands
// it to the class's reader. Without the mark a stored schema must equal the registered one.
// Only the low 16 bits of a schema reach the file.
constexpr uint32_t VersionableSchema = 0x80000000u;

// The registered record of one class. The schema may be changed after registration (the
// document stamps the element classes with the save-as code before a write).
struct ClassInfo {
    using Factory = std::unique_ptr<Serializable> (*)();

    std::string name;
    uint32_t schema = 0;
    Factory factory = nullptr;

    bool IsVersionable() const { return (schema & VersionableSchema) != 0; }
    // The 16 bits written to a file.
    uint16_t FileSchema() const { return static_cast<uint16_t>(schema & 0xFFFFu); }
    std::unique_ptr<Serializable> Create() const;
};

// All registered classes. Registration happens during static initialisation; lookups after.
class ClassRegistry {
public:
    // Registers a class; the returned record lives as long as the program. Registering a
    // name twice throws plat::InvalidArgException.
    static ClassInfo& Register(const std::string& name, uint32_t schema, ClassInfo::Factory factory);
    // The class of that name (names are case-sensitive), or null when none is registered.
    static ClassInfo* Find(const std::string& name);
    // Names of every registered class, in registration order.
    static std::vector<std::string> Names();
};

class Serializable {
public:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable& operator=(const Serializable&) = default;
    virtual ~Serializable() = default;

    // The class record of the object's most derived class.
    virtual ClassInfo& GetClassInfo() const = 0;
    // Writes the object's data when the archive stores, reads it when it loads.
    virtual void Serialize(Archive& archive) = 0;
};

} // namespace plat

#define PLAT_DECLARE_SERIAL(Class)                                                                           \
public:                                                                                                      \
    static plat::ClassInfo& StaticClassInfo();                                                               \
    plat::ClassInfo& GetClassInfo() const override;

#define PLAT_IMPLEMENT_SERIAL(Class, schemaValue)                                                            \
    plat::ClassInfo& Class::StaticClassInfo()                                                                \
    {                                                                                                        \
        static plat::ClassInfo& info = plat::ClassRegistry::Register(                                        \
            #Class, (schemaValue),                                                                           \
            []() -> std::unique_ptr<plat::Serializable> { return std::make_unique<Class>(); });              \
        return info;                                                                                         \
    }                                                                                                        \
    plat::ClassInfo& Class::GetClassInfo() const                                                             \
    {                                                                                                        \
        return StaticClassInfo();                                                                            \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const plat::ClassInfo& registered_##Class = Class::StaticClassInfo();                   \
    }
