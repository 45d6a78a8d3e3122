/*
 * Checks the reference counting behind CImiPtr and the class records behind IsA and IsKindOf. A
 * probe class counts its living and destroyed objects in static members; the pointer tests reset
 * them first, read them between steps and fail if a probe is still alive at the end. The class
 * record test needs no counters and compares objects with records on and off their chain of bases.
 */
#include "ImiPtr.h"
#include "ImiRefCounted.h"
#include "TagsRegNode.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions so each test can check that an object is freed exactly once.
class CProbe : public CImiRefCounted
{
    IMI_DECLARE_CLASS();

public:
    CProbe() { ++s_alive; }
    ~CProbe() override
    {
        --s_alive;
        ++s_destroyed;
    }

    // An owning link, so one probe can hold the only reference to another.
    CImiPtr<CProbe> next;

    static int s_alive;
    static int s_destroyed;
};

class CProbeChild : public CProbe
{
    IMI_DECLARE_CLASS();
};

int CProbe::s_alive = 0;
int CProbe::s_destroyed = 0;

class CImiPtrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are static and would carry over from the test before.
        CProbe::s_alive = 0;
        CProbe::s_destroyed = 0;
    }
    // Runs after the test body's own pointers are gone, so a probe still alive has lost its owner.
    void TearDown() override { EXPECT_EQ(CProbe::s_alive, 0) << "an object leaked"; }
};

} // namespace

IMI_IMPLEMENT_CLASS(CProbe, CImiRefCounted)
IMI_IMPLEMENT_CLASS(CProbeChild, CProbe)

TEST_F(CImiPtrTest, CopiesShareOneObjectFreedOnce)
{
    {
        CImiPtr<CProbe> a(new CProbe);
        EXPECT_EQ(a->GetRefCount(), 1u);
        {
            CImiPtr<CProbe> b = a;
            EXPECT_EQ(a->GetRefCount(), 2u);
            CImiPtr<CProbe> c(std::move(b));
            // Moving hands over b's reference: the count stays 2 and b is empty.
            EXPECT_EQ(a->GetRefCount(), 2u);
            EXPECT_FALSE(b);
        }
        EXPECT_EQ(a->GetRefCount(), 1u);
        EXPECT_EQ(CProbe::s_destroyed, 0);
    }
    EXPECT_EQ(CProbe::s_destroyed, 1);
}

TEST_F(CImiPtrTest, SelfAssignmentKeepsTheOnlyReference)
{
    CImiPtr<CProbe> a(new CProbe);
    CImiPtr<CProbe>& alias = a;
    // The count is 1 here, so releasing before adding a reference would free the object. The alias
    // makes it a self-assignment the compiler does not see as one.
    a = alias;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetRefCount(), 1u);
    a = a.Get();
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(CProbe::s_destroyed, 0);
}

TEST_F(CImiPtrTest, AssignmentAlongAChainFreesEachLinkOnce)
{
    CImiPtr<CProbe> p(new CProbe);
    p->next = new CProbe;
    p->next->next = new CProbe;
    // The first link holds the only reference to the second one.
    p = p->next;
    // The pointer assigned from lies inside the object being freed, so the second link must gain
    // its reference before the first is released.
    EXPECT_EQ(CProbe::s_destroyed, 1);
    EXPECT_EQ(CProbe::s_alive, 2);
    p = p->next;
    EXPECT_EQ(CProbe::s_destroyed, 2);
    // The last link's next is null, so this frees the third probe and leaves p empty.
    p = p->next;
    EXPECT_FALSE(p);
    EXPECT_EQ(CProbe::s_destroyed, 3);
}

TEST_F(CImiPtrTest, NullAssignmentAndReleaseOnNull)
{
    CImiPtr<CProbe> p(new CProbe);
    p = nullptr;
    EXPECT_EQ(CProbe::s_destroyed, 1);
    p.Release();
    EXPECT_FALSE(p);
    EXPECT_EQ(CProbe::s_destroyed, 1);
}

TEST_F(CImiPtrTest, CreateInstanceReplacesTheHeldObject)
{
    CImiPtr<CProbe> p;
    p.CreateInstance();
    EXPECT_EQ(p->GetRefCount(), 1u);
    CProbe* first = p.Get();
    CImiPtr<CProbe> keep = p;
    p.CreateInstance();
    // The addresses can be compared because keep holds the first object, so its memory cannot be
    // reused.
    EXPECT_NE(p.Get(), first);
    EXPECT_EQ(CProbe::s_destroyed, 0);  // still held by keep
    EXPECT_EQ(keep->GetRefCount(), 1u);
    p.CreateInstance();
    // The second object had p as its only owner.
    EXPECT_EQ(CProbe::s_destroyed, 1);
}

TEST_F(CImiPtrTest, DerivedConvertsToBase)
{
    CImiPtr<CProbeChild> child(new CProbeChild);
    CImiPtr<CProbe> base = child;
    CImiPtr<CImiRefCounted> root;
    root = base;
    // All three pointers share the counter in the one object, whatever type they point to.
    EXPECT_EQ(child->GetRefCount(), 3u);
    EXPECT_EQ(root.Get(), static_cast<CImiRefCounted*>(child.Get()));
}

TEST(CImiClassInfo, IsAAndIsKindOfFollowTheRecords)
{
    struct Case
    {
        // Borrowed; the pointers below own the objects for the whole loop.
        const CImiRefCounted* object;
        const CImiClassInfo* record;
        bool isA;
        bool isKindOf;
    };
    CImiPtr<CProbeChild> child(new CProbeChild);
    CImiPtr<CTagsRegNodeEnum> enumNode(new CTagsRegNodeEnum(1, "e", nullptr, 3, 0, 0, 0, nullptr));
    CImiPtr<CTagsRegNodeContainer> container(new CTagsRegNodeContainer(1, "c", nullptr, nullptr));
    // IsA accepts only the object's own class, while IsKindOf also climbs its bases: an enum node
    // is a kind of tag node but not a container.
    const Case cases[] = {
        {child.Get(), &CProbeChild::ClassInfo, true, true},
        {child.Get(), &CProbe::ClassInfo, false, true},
        {child.Get(), &CImiRefCounted::ClassInfo, false, true},
        {enumNode.Get(), &CTagsRegNodeTag::ClassInfo, false, true},
        {enumNode.Get(), &CTagsRegNodeEnum::ClassInfo, true, true},
        {enumNode.Get(), &CTagsRegNode::ClassInfo, false, true},
        {enumNode.Get(), &CTagsRegNodeContainer::ClassInfo, false, false},
        {container.Get(), &CTagsRegNodeTag::ClassInfo, false, false},
        {container.Get(), &CImiRefCounted::ClassInfo, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record->GetName());
        EXPECT_EQ(c.object->IsA(c.record), c.isA);
        EXPECT_EQ(c.object->IsKindOf(c.record), c.isKindOf);
    }
    EXPECT_STREQ(CTagsRegNodeEnum::ClassInfo.GetName(), "IMILib::CTagsRegNodeEnum");
    // The root has no base, which is where the climb ends.
    EXPECT_EQ(CImiRefCounted::ClassInfo.GetBase(), nullptr);
}
