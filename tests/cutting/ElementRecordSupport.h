#pragma once
// An element written as a document object at a save-as code and read back, with the class
// schemas that writing changes put back afterwards.

#include "cutting/CPointDrille.h"
#include "cutting/CRegistre.h"
#include "document/SDoc.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ElementRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (plat::ClassInfo* info : infos_)
            schemas_.push_back(info->schema);
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < infos_.size(); ++i)
            infos_[i]->schema = schemas_[i];
    }
    template <class Element> static std::vector<uint8_t> Write(Element& element, int32_t code)
    {
        EditRecordCodes().SaveAsCode = code;
        element.SetSchema(static_cast<uint32_t>(code) | plat::VersionableSchema);
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        archive.WriteObject(&element);
        archive.Flush();
        return file.Data();
    }
    template <class Element> static std::unique_ptr<Element> Read(const std::vector<uint8_t>& bytes)
    {
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        auto element = archive.ReadObject<Element>();
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return element;
    }

private:
    ScopedRecordCodes codes_;
    // The class records whose schema the writes change.
    std::vector<plat::ClassInfo*> infos_ = {&CRegistre::StaticClassInfo(), &CPointDrille::StaticClassInfo(),
                                            &EShape::StaticClassInfo(), &SElem::StaticClassInfo()};
    std::vector<uint32_t> schemas_;
};
