/*
 * Keeps a two-way map between XMP property names and small indices, and builds on it the
 * translation between a prefix and name pair and an XMP tag id. The name map and the two index
 * vectors change together in Store, and a slot's used flag decides whether its name counts. On the
 * way to an id, the prefix gives the schema, the schema its set, and the set the index; the way
 * back takes the id apart in the same terms. Lookups find nothing until Store has filled a set.
 */
#include "XmpPropertyNameSet.h"

#include "TagIds.h"

#include <cstring>

void XmpPropertyNameSet::Reset(size_t count)
{
    m_indexByName.clear();
    m_indexByName.reserve(count);
    // Overwrites old slots as well as resizing, so no name from an earlier filling survives and
    // the three members agree that the set is empty.
    m_nameByIndex.assign(count, CString());
    m_isUsed.assign(count, false);
}

void XmpPropertyNameSet::Store(const char* name, u16 index)
{
    const CString key(name);
    const auto found = m_indexByName.find(key);
    // A name that moves frees its old slot by the flag alone; the string stays there, but NameAt
    // no longer returns it. Storing a name again under its own index passes here too, so the erase
    // below is not reached for it.
    if (found != m_indexByName.end())
        m_isUsed[found->second] = false;
    // The vectors grow on demand, so the count given to Reset is a size hint and not a limit.
    // Adding 1u keeps the sum wider than u16: index 65535 gives size 65536 and does not wrap to 0.
    if (index >= m_nameByIndex.size())
    {
        m_nameByIndex.resize(index + 1u);
        m_isUsed.resize(index + 1u, false);
    }
    // One name per index: a name that held this index before loses it.
    if (m_isUsed[index])
        m_indexByName.erase(m_nameByIndex[index]);
    m_indexByName[key] = index;
    m_nameByIndex[index] = key;
    m_isUsed[index] = true;
}

BOOL XmpPropertyNameSet::Lookup(const char* name, u16* index) const
{
    if (!name)
        return FALSE;
    const auto found = m_indexByName.find(CString(name));
    if (found == m_indexByName.end())
        return FALSE;
    *index = found->second;
    return TRUE;
}

const char* XmpPropertyNameSet::NameAt(u32 index) const
{
    // The range test has to come first, as reading the flag of an index past the end would be
    // undefined.
    if (index >= m_nameByIndex.size() || !m_isUsed[index])
        return nullptr;
    return m_nameByIndex[index];
}

namespace {

// Two rows may share a schema number, as 16 does: going from prefix to schema accepts either
// spelling, while going from schema to prefix stops at the first row.
struct XmpPrefixRow
{
    u32 schema;
    const char* prefix;
};

// In schema order; the first row of a schema is the prefix Exiv2 registers.
constexpr XmpPrefixRow kXmpPrefixes[] = {
    {1, "dc"},
    {2, "xmp"},
    {3, "xmpRights"},
    {4, "xmpMM"},
    {5, "xmpBJ"},
    {6, "xmpTPg"},
    {7, "xmpDM"},
    {8, "pdf"},
    {9, "photoshop"},
    {10, "crs"},
    {11, "tiff"},
    {12, "exif"},
    {13, "aux"},
    {14, "iptc"},
    {15, "digiKam"},
    {16, "MicrosoftPhoto"},
    {16, "MicrosoftPhoto_1_"},
};

} // namespace

u32 XmpSchemaOfPrefix(const char* prefix)
{
    if (!prefix)
        return 0;
    for (const XmpPrefixRow& row : kXmpPrefixes)
    {
        if (strcmp(row.prefix, prefix) == 0)
            return row.schema;
    }
    // Zero is free to mean no schema because the numbers start at 1, and GetXmpPropertyNameSet
    // answers null for it.
    return 0;
}

const char* XmpSchemaPrefix(u32 schema)
{
    for (const XmpPrefixRow& row : kXmpPrefixes)
    {
        if (row.schema == schema)
            return row.prefix;
    }
    return nullptr;
}

BOOL XmpTagIdOfProperty(const char* prefix, const char* name, u32* id)
{
    const u32 schema = XmpSchemaOfPrefix(prefix);
    const XmpPropertyNameSet* names = GetXmpPropertyNameSet(schema);
    u16 index = 0;
    // An unknown prefix arrives here as a null set, and a null name fails inside Lookup, so
    // neither needs a test of its own.
    if (!names || !names->Lookup(name, &index))
        return FALSE;
    *id = MakeTagId(IMI_GROUP_XMP, schema, index);
    return TRUE;
}

// The prefix returned need not be the one the id was made from: an id built with
// "MicrosoftPhoto_1_" comes back with "MicrosoftPhoto".
BOOL XmpPropertyOfTagId(u32 id, const char** prefix, const char** name)
{
    if (!IsTagId(id) || static_cast<u32>(GroupOfId(id)) != IMI_GROUP_XMP)
        return FALSE;
    const u32 schema = static_cast<u32>(SubgroupOfId(id));
    const XmpPropertyNameSet* names = GetXmpPropertyNameSet(schema);
    const char* property = names ? names->NameAt(static_cast<u32>(TagNumberOfId(id))) : nullptr;
    // The outputs are written after this last test. A property found here also means the schema is
    // one of 1 to 16, each of which has a prefix row, so the prefix below is not null.
    if (!property)
        return FALSE;
    *prefix = XmpSchemaPrefix(schema);
    *name = property;
    return TRUE;
}
