/*
 * Gives each test its own registry, filled by four table builders before the test body runs.
 * Lookups go by path through that registry and check a node's runtime class before casting it, so
 * a wrong path or another kind of node gives null or an empty list.
 */
#pragma once
// A registry holding the whole built-in catalogue, as the library builds it.
#include "TagsRegistryServer.h"
#include "tags/TagTables.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is made before the builders run, since none is passed to them.
        m_registry = std::make_unique<CTagsRegistryServer>();
        BuildFileTagTable();
        BuildExifTagTable();
        BuildIptcTagTable();
        BuildXmpTagTable();
    }

    CTagsRegistryServer& Registry() { return *m_registry; }

    CTagsRegNodeContainer* Container(const char* path)
    {
        CTagsRegNode* node = m_registry->FindNodeByPath(path);
        return node && node->IsA(&CTagsRegNodeContainer::ClassInfo) ? static_cast<CTagsRegNodeContainer*>(node)
                                                                    : nullptr;
    }

    // The tag children of a subgroup, in registration order.
    std::vector<CTagsRegNodeTag*> TagsOf(const char* subgroupPath)
    {
        std::vector<CTagsRegNodeTag*> tags;
        CTagsRegNodeContainer* subgroup = Container(subgroupPath);
        for (size_t i = 0; subgroup && i < subgroup->GetChildCount(); ++i)
        {
            // Children of other kinds are skipped, so an index in the result can differ from the
            // child index: tag, other, tag gives two entries, the second from child 2.
            CTagsRegNode* child = subgroup->GetChildAt(i);
            if (child->IsKindOf(&CTagsRegNodeTag::ClassInfo))
                tags.push_back(static_cast<CTagsRegNodeTag*>(child));
        }
        return tags;
    }

    static CTagsRegNodeEnum* AsEnum(CTagsRegNode* node)
    {
        return node && node->IsA(&CTagsRegNodeEnum::ClassInfo) ? static_cast<CTagsRegNodeEnum*>(node) : nullptr;
    }

private:
    std::unique_ptr<CTagsRegistryServer> m_registry;
};
