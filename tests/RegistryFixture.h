/*
 * Builds a new registry before each test, so changes made by one test do not reach the next. Tags
 * go into the group pushed last, and each PushGroup has its PopGroup.
 */
#pragma once
// A registry with the File group and a small Exif group built through the builder operations.
#include "TagsRegistryServer.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>
#include <memory>

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_registry = std::make_unique<CTagsRegistryServer>();
        BuildFileTagTable();
        CTagsRegistryServer& r = *m_registry;
        // Returns to the root, so that Exif is added beside File wherever the table builder left
        // the current group.
        r.SetCurrentGroup(r.FindNodeByPath("/"));
        r.PushGroup(r.AddGroup(2, "Exif", "EXIF metadata"));
        r.PushGroup(r.AddGroup(1, "Image", nullptr));
        r.AddTag(0x010F, "Make", 2, 0, 0, 0, "The manufacturer");
        r.AddTag(0x0110, "Model", 2, 0, 0, 0, nullptr);
        CTagsRegNodeEnum* orientation = r.AddEnumTag(0x0112, "Orientation", 3, 0, 1, 1, nullptr);
        orientation->AddEnumValue(1, "top, left");
        orientation->AddEnumValue(2, "top, right");
        r.AddTag(8, "Eight", 3, 0, 0, 0, nullptr);
        r.PopGroup();
        r.PushGroup(r.AddGroup(2, "Photo", nullptr));
        r.AddTag(0x829A, "ExposureTime", 5, 0, 1, 1, nullptr);
        r.PopGroup();
        // A group without tags, for lookups and walks that meet no children.
        r.PushGroup(r.AddGroup(3, "Empty", nullptr));
        r.PopGroup();
        r.PopGroup();
    }

    CTagsRegistryServer& Registry() { return *m_registry; }

private:
    std::unique_ptr<CTagsRegistryServer> m_registry;
};
