#pragma once
// Depth-first walk below a container, stopping at nodes of one class (or derived from it).
#include "ImiPtr.h"
#include "TagsRegNode.h"

#include <vector>

class CTagsRegNodeIterator
{
public:
    // Stands on the first match already; a null filter matches nothing.
    CTagsRegNodeIterator(CTagsRegNodeContainer* start, const CImiClassInfo* filter);
    virtual ~CTagsRegNodeIterator() = default;

    BOOL IsValid() const { return m_position != 0; }
    CTagsRegNode* Current() const { return m_container->GetChildAt(m_position - 1); }
    // Moves to the next match; past the end the walk begins again.
    virtual void Next();
    CTagsRegNode* GetNext();

private:
    void Step();

    CImiPtr<CTagsRegNodeContainer> m_start;
    CImiPtr<CTagsRegNodeContainer> m_container;
    POSITION m_position = 0;
    std::vector<POSITION> m_positionStack;
    const CImiClassInfo* m_filter;
};
