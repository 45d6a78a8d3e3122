#pragma once
// The tag registry: one tree of groups, subgroups and tags per run, filled by
// the catalogue's builders and read only afterwards.
#include "CString.h"
#include "ImiPtr.h"
#include "TagIds.h"
#include "TagsRegNode.h"

#include <cstdarg>
#include <vector>

class CTagsRegistryServer
{
public:
    CTagsRegistryServer();
    virtual ~CTagsRegistryServer();
    CTagsRegistryServer(const CTagsRegistryServer&) = delete;
    CTagsRegistryServer& operator=(const CTagsRegistryServer&) = delete;

    // The registry of the run; null while none exists.
    static CTagsRegistryServer* GetInstance();

    CTagsRegNodeContainer* GetRoot() const { return m_root.Get(); }

    // Paths and ids. Every node pointer handed out is borrowed and lives as long as the registry.
    static void NodePath(CString& out, const CTagsRegNode* node);
    static u32 TagIdOfNode(const CTagsRegNode* node);
    // ids, when given, receives the id of every node the walk passes.
    CTagsRegNode* FindNodeByPath(const char* path, std::vector<u32>* ids = nullptr) const;
    u32 TagIdFromPath(const char* path) const;
    // The path of a tag that leads back to it through TagIdFromPath: its own path,
    // else (another tag of its subgroup has the name, or the name holds a "/") its
    // subgroup's path with the tag's number, else the three numbers.
    CString ReadablePathOf(const CTagsRegNode* tag) const;
    CTagsRegNode* FindNodeByIds(int count, ...) const;
    CTagsRegNode* FindNodeByIdsV(int count, va_list ids) const;
    CTagsRegNodeTag* FindTagByPath(const char* path) const;
    // The tag node of a tag id, or null.
    CTagsRegNodeTag* FindTagById(u32 tagId) const;

    // Builder operations, used only while the catalogue is built.
    CTagsRegNode* GetCurrentGroup() const;
    void SetCurrentGroup(CTagsRegNode* node);
    void PushGroup(CTagsRegNode* node);
    CTagsRegNode* PopGroup();
    CTagsRegNodeContainer* AddGroup(u32 id, const char* name, const char* description);
    CTagsRegNodeTag* AddTag(u32 id, const char* name, u32 type, u32 flags, u32 minCount, u32 maxCount,
                            const char* description);
    CTagsRegNodeEnum* AddEnumTag(u32 id, const char* name, u32 type, u32 flags, u32 minCount, u32 maxCount,
                                 const char* description);
    CTagsRegNodeAlias* AddAlias(u32 id, const char* name, CTagsRegNode* target, const char* description);

    // The tag-texts file: every node with its path, title and description. Loading
    // applies the entries of tag ids whose title is not empty; FALSE when the file
    // cannot be parsed. Saving replaces the file whole; FALSE when it cannot be written.
    BOOL LoadTagTexts(const char* path);
    BOOL SaveTagTexts(const char* path) const;

private:
    CTagsRegNodeContainer* CurrentContainer() const;

    CImiPtr<CTagsRegNodeContainer> m_root;
    std::vector<CImiPtr<CTagsRegNode>> m_groupStack;
};
