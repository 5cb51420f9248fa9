/*
 * Keeps the process-wide table of serializable classes, from which a stored name leads to a record
 * and its factory. Register, Find and Names take the same mutex, but it covers the table only: the
 * records they lead to are read and changed outside it.
 */
#include "platform/archive/Serializable.h"

#include "platform/Errors.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

struct Registry {
    std::mutex mutex;
    std::deque<ClassInfo> classes; // a deque keeps every record at its address
    std::unordered_map<std::string, ClassInfo*> byName;
};

Registry& TheRegistry()
{
    // Built on the first call, so classes registering during static initialisation find it ready
    // whatever the order of their source files.
    static Registry registry;
    return registry;
}

} // namespace

std::unique_ptr<Serializable> ClassInfo::Create() const
{
    // A class registered without a factory yields null, which the caller must expect.
    return factory ? factory() : nullptr;
}

ClassInfo& ClassRegistry::Register(const std::string& name, uint32_t schema, ClassInfo::Factory factory)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Tested before anything is added, so a refused duplicate leaves the first record in place.
    if (registry.byName.count(name) != 0)
        throw InvalidArgException("class \"" + name + "\" registered twice");
    ClassInfo& info = registry.classes.emplace_back();
    info.name = name;
    info.schema = schema;
    info.factory = factory;
    registry.byName.emplace(name, &info);
    return info;
}

ClassInfo* ClassRegistry::Find(const std::string& name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

std::vector<std::string> ClassRegistry::Names()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const ClassInfo& info : registry.classes)
        names.push_back(info.name);
    return names;
}

} // namespace plat
