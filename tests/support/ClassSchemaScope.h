#pragma once

#include "platform/archive/Serializable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Gives every registered class its schema back when it goes. A document write stamps the
// classes of its elements with the save-as code of that write, and tests that write records
// stamp classes of their own: a later test would write its records under those stamps.
class ClassSchemaScope {
public:
    ClassSchemaScope()
    {
        for (const std::string& name : plat::ClassRegistry::Names())
            if (plat::ClassInfo* info = plat::ClassRegistry::Find(name))
                saved_.emplace_back(info, info->schema);
    }
    ~ClassSchemaScope()
    {
        for (auto& [info, schema] : saved_)
            info->schema = schema;
    }
    ClassSchemaScope(const ClassSchemaScope&) = delete;
    ClassSchemaScope& operator=(const ClassSchemaScope&) = delete;

private:
    std::vector<std::pair<plat::ClassInfo*, uint32_t>> saved_;
};
