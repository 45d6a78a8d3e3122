/*
 * Builds the tag registry and finds nodes in it by path or by ids. Builders push a group to make
 * it current, and the add methods put new nodes into the group on top of the stack. Lookups start
 * at the root, or at the current group for a relative path, and go through aliases on the way
 * down. Ids and paths of nodes are worked out from their parents, up to three levels below the
 * root.
 */
#include "TagsRegistryServer.h"

#include "CFormat.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace {

CTagsRegistryServer* g_instance = nullptr;

// A component that begins with a digit names a child by id.
bool ReadIdComponent(const std::string& component, u32& id)
{
    if (component.empty() || component[0] < '0' || component[0] > '9')
        return false;
    const IntegerSyntax syntax =
        component.size() > 2 && component[1] == 'x' ? IntegerSyntax::Hex : IntegerSyntax::Auto;
    const char* cursor = component.c_str();
    // A component that starts with a digit but cannot be read becomes id 0 and is still treated as
    // an id, so it is never looked up as a name.
    if (!ReadInteger(cursor, syntax, id))
        id = 0;
    return true;
}

CTagsRegNode* FollowAlias(CTagsRegNode* node)
{
    // An alias may point to another alias, so this repeats until something else is found. The
    // chain must end: a circle of aliases would loop forever.
    while (node && node->IsA(&CTagsRegNodeAlias::ClassInfo))
        node = static_cast<CTagsRegNodeAlias*>(node)->GetTarget();
    return node;
}

} // namespace

CTagsRegistryServer::CTagsRegistryServer()
    : m_root(new CTagsRegNodeContainer(0xFFFFFFFFu, "dbroot", nullptr, nullptr))
{
    // The stack starts with the root, so there is a current group from the beginning; PopGroup
    // keeps this last entry.
    m_groupStack.emplace_back(m_root.Get());
    g_instance = this;
}

CTagsRegistryServer::~CTagsRegistryServer()
{
    // A later registry may have taken the place of this one, and its pointer must then stay.
    if (g_instance == this)
        g_instance = nullptr;
    m_groupStack.clear();
}

CTagsRegistryServer* CTagsRegistryServer::GetInstance()
{
    return g_instance;
}

CString CTagsRegistryServer::ReadablePathOf(const CTagsRegNode* tag) const
{
    const u32 id = TagIdOfNode(tag);
    CString path;
    NodePath(path, tag);
    // A path is returned only if looking it up leads back to the same id, which can fail when
    // siblings share a name. The next try keeps the parent's names and gives the tag as a number;
    // the last is all numbers, such as /0x2/0x5/0x9003.
    if (TagIdFromPath(path.GetString()) == id)
        return path;
    NodePath(path, tag->GetParent());
    path += CString(FormatC("/0x%04x", static_cast<u32>(TagNumberOfId(id))));
    if (TagIdFromPath(path.GetString()) == id)
        return path;
    return CString(FormatC("/0x%x/0x%x/0x%04x", static_cast<u32>(GroupOfId(id)), static_cast<u32>(SubgroupOfId(id)),
                           static_cast<u32>(TagNumberOfId(id))));
}

void CTagsRegistryServer::NodePath(CString& out, const CTagsRegNode* node)
{
    if (!node)
    {
        out.Empty();
        return;
    }
    CString text = CString("/") + node->GetName();
    const CTagsRegNode* parent = node->GetParent();
    // The root has no parent, which is how it is recognized and left out of the path. At most
    // three names are given, so a deeper node gets only its last three.
    if (parent && parent->GetParent())
    {
        text = CString("/") + parent->GetName() + text;
        const CTagsRegNode* grandparent = parent->GetParent();
        if (grandparent->GetParent())
            text = CString("/") + grandparent->GetName() + text;
    }
    out = text;
}

u32 CTagsRegistryServer::TagIdOfNode(const CTagsRegNode* node)
{
    if (!node)
        return 0;
    const u32 own = node->GetId();
    const CTagsRegNode* parent = node->GetParent();
    // The depth decides the form of the id: the root and its children give their own id, the
    // second level a group key, the third a full tag id.
    if (!parent || !parent->GetParent())
        return own;
    const CTagsRegNode* grandparent = parent->GetParent();
    if (!grandparent->GetParent())
        return MakeGroupKey(parent->GetId(), own);
    return MakeTagId(grandparent->GetId(), parent->GetId(), own);
}

CTagsRegNode* CTagsRegistryServer::FindNodeByPath(const char* path, std::vector<u32>* ids) const
{
    if (!path || !*path)
        return nullptr;
    const std::string text(path);
    // A leading slash starts at the root; any other path is relative to the group on top of the
    // stack.
    CTagsRegNode* node = text[0] == '/' ? m_root.Get() : GetCurrentGroup();
    size_t cursor = 0;
    while (node)
    {
        // The starting node's id is recorded first, then one for each component found. For an
        // alias it is the alias's own id, since the alias is followed later.
        if (ids)
            ids->push_back(node->GetId());
        // Runs of slashes and a slash at the end are skipped, so "/a//b/" walks the same nodes as
        // "/a/b".
        while (cursor < text.size() && text[cursor] == '/')
            ++cursor;
        if (cursor >= text.size())
            break;
        const size_t end = text.find('/', cursor);
        const std::string component = text.substr(cursor, end == std::string::npos ? std::string::npos : end - cursor);
        cursor = end == std::string::npos ? text.size() : end;

        // Followed only when another component is waiting, so a path that ends at an alias returns
        // the alias itself. An alias without a target ends the walk with null.
        node = FollowAlias(node);
        if (node && node->IsA(&CTagsRegNodeContainer::ClassInfo))
        {
            const auto* container = static_cast<CTagsRegNodeContainer*>(node);
            u32 id = 0;
            node = ReadIdComponent(component, id) ? container->FindChildById(id)
                                                  : container->FindChildByName(component.c_str());
        }
        // Components after a tag are skipped.
    }
    return node;
}

u32 CTagsRegistryServer::TagIdFromPath(const char* path) const
{
    // The id of the node named, not of the last names walked: ".", ".." and
    // components after a tag would otherwise make up an id.
    return TagIdOfNode(FindNodeByPath(path));
}

// The arguments after count must be exactly count values of type u32; va_arg cannot check this.
CTagsRegNode* CTagsRegistryServer::FindNodeByIds(int count, ...) const
{
    va_list ids;
    va_start(ids, count);
    CTagsRegNode* node = FindNodeByIdsV(count, ids);
    va_end(ids);
    return node;
}

CTagsRegNode* CTagsRegistryServer::FindNodeByIdsV(int count, va_list ids) const
{
    CTagsRegNode* node = m_root.Get();
    for (int i = 0; i < count && node; ++i)
    {
        const u32 id = va_arg(ids, u32);
        node = FollowAlias(node);
        // A node that is not a group ends the walk and is returned even if ids remain, so the
        // result can lie higher than the ids say.
        if (!node || !node->IsA(&CTagsRegNodeContainer::ClassInfo))
            return node;
        node = static_cast<CTagsRegNodeContainer*>(node)->FindChildById(id);
    }
    return node;
}

CTagsRegNodeTag* CTagsRegistryServer::FindTagByPath(const char* path) const
{
    CTagsRegNode* node = FindNodeByPath(path);
    // An alias at the end of the path is not followed and is no tag, so it gives null here.
    return node && node->IsKindOf(&CTagsRegNodeTag::ClassInfo) ? static_cast<CTagsRegNodeTag*>(node) : nullptr;
}

CTagsRegNodeTag* CTagsRegistryServer::FindTagById(u32 tagId) const
{
    // Ids that do not name a tag are refused before they are split into group, subgroup and
    // number.
    if (!IsTagId(tagId))
        return nullptr;
    CTagsRegNode* node = FindNodeByIds(3, static_cast<u32>(GroupOfId(tagId)), static_cast<u32>(SubgroupOfId(tagId)),
                                       static_cast<u32>(TagNumberOfId(tagId)));
    return node && node->IsKindOf(&CTagsRegNodeTag::ClassInfo) ? static_cast<CTagsRegNodeTag*>(node) : nullptr;
}

CTagsRegNode* CTagsRegistryServer::GetCurrentGroup() const
{
    assert(!m_groupStack.empty());
    return m_groupStack.back().Get();
}

void CTagsRegistryServer::SetCurrentGroup(CTagsRegNode* node)
{
    assert(!m_groupStack.empty());
    // Replaces the top entry and does not add one, so it needs no PopGroup of its own.
    m_groupStack.back() = node;
}

void CTagsRegistryServer::PushGroup(CTagsRegNode* node)
{
    // The node is not checked here; one that is null or not a group makes the next add call throw
    // in CurrentContainer.
    m_groupStack.emplace_back(node);
}

CTagsRegNode* CTagsRegistryServer::PopGroup()
{
    // The root stays: builders pop only what they pushed.
    if (m_groupStack.size() <= 1)
        throw std::logic_error("PopGroup on the registry root");
    // The pointer is taken before the entry goes. The stack's reference is then gone, so the node
    // lives on only if something else, such as its parent, holds it.
    CTagsRegNode* node = m_groupStack.back().Get();
    m_groupStack.pop_back();
    return node;
}

CTagsRegNodeContainer* CTagsRegistryServer::CurrentContainer() const
{
    CTagsRegNode* current = GetCurrentGroup();
    if (!current || !current->IsA(&CTagsRegNodeContainer::ClassInfo))
        throw std::logic_error("the current group is not a container");
    return static_cast<CTagsRegNodeContainer*>(current);
}

CTagsRegNodeContainer* CTagsRegistryServer::AddGroup(u32 id, const char* name, const char* description)
{
    CTagsRegNodeContainer* parent = CurrentContainer();
    // The constructor only stores the parent; AddChild is what makes the node findable and gives
    // it an owner. The new group does not become current, so push it before adding its children.
    auto* node = new CTagsRegNodeContainer(id, name, parent, description);
    parent->AddChild(node);
    return node;
}

CTagsRegNodeTag* CTagsRegistryServer::AddTag(u32 id, const char* name, u32 type, u32 flags, u32 minCount,
                                             u32 maxCount, const char* description)
{
    CTagsRegNodeContainer* parent = CurrentContainer();
    auto* node = new CTagsRegNodeTag(id, name, parent, type, flags, minCount, maxCount, description);
    parent->AddChild(node);
    return node;
}

CTagsRegNodeEnum* CTagsRegistryServer::AddEnumTag(u32 id, const char* name, u32 type, u32 flags, u32 minCount,
                                                  u32 maxCount, const char* description)
{
    CTagsRegNodeContainer* parent = CurrentContainer();
    auto* node = new CTagsRegNodeEnum(id, name, parent, type, flags, minCount, maxCount, description);
    // The value table is still empty; the caller fills it through the returned pointer, which the
    // parent owns.
    parent->AddChild(node);
    return node;
}

CTagsRegNodeAlias* CTagsRegistryServer::AddAlias(u32 id, const char* name, CTagsRegNode* target,
                                                 const char* description)
{
    CTagsRegNodeContainer* parent = CurrentContainer();
    // The target is taken as given. A null target is accepted, and lookups through the alias then
    // find nothing.
    auto* node = new CTagsRegNodeAlias(id, name, parent, target, description);
    parent->AddChild(node);
    return node;
}
