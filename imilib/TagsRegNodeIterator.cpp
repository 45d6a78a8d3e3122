/*
 * Walks the tag tree depth first, a group before its children, and stops at nodes that match the
 * filter, or at each node without one. The constructor already moves to the first match, so read
 * Current before calling Next, and check IsValid first.
 */
#include "TagsRegNodeIterator.h"

CTagsRegNodeIterator::CTagsRegNodeIterator(CTagsRegNodeContainer* start, const CImiClassInfo* filter)
    : m_start(start), m_container(start), m_filter(filter)
{
    Next();
}

void CTagsRegNodeIterator::Step()
{
    auto positionAfter = [](const CTagsRegNodeContainer& container, POSITION position) -> POSITION {
        return position < container.GetChildCount() ? position + 1 : 0;
    };

    // Position 0 is both the start and the end, so a step after the end begins the walk again.
    if (m_position == 0)
    {
        m_positionStack.clear();
        m_container = m_start;
        m_position = m_container->GetChildCount() > 0 ? 1 : 0;
        return;
    }
    CTagsRegNode* node = Current();
    if (node->IsA(&CTagsRegNodeContainer::ClassInfo))
    {
        m_positionStack.push_back(m_position);
        m_container = static_cast<CTagsRegNodeContainer*>(node);
        m_position = m_container->GetChildCount() > 0 ? 1 : 0;
    }
    else
        m_position = positionAfter(*m_container, m_position);

    // Climbs out of finished or empty groups, perhaps several levels at once. The stack has one
    // saved position for each level below the start, so back() is valid here.
    while (m_position == 0 && m_container != m_start)
    {
        m_container = m_container->GetParent();
        m_position = positionAfter(*m_container, m_positionStack.back());
        m_positionStack.pop_back();
    }
}

void CTagsRegNodeIterator::Next()
{
    do
        Step();
    while (m_position != 0 && !(m_filter && Current()->IsKindOf(m_filter)));
}

CTagsRegNode* CTagsRegNodeIterator::GetNext()
{
    Next();
    return IsValid() ? Current() : nullptr;
}
