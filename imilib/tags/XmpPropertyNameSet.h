#pragma once
// The XMP property-name sets: per schema, the index of every property name the
// catalogue knows. The index is the tag number of the property's XMP tag id.
#include "CString.h"
#include "WinTypes.h"

#include <unordered_map>
#include <vector>

class XmpPropertyNameSet
{
public:
    // Empties the set; room is made for count names.
    void Reset(size_t count);
    // Stores name under index; a name already present moves to the new index, and a
    // name that held the index loses it.
    void Store(const char* name, u16 index);

    // name -> index: TRUE and *index when the set holds name (exact, case counts);
    // FALSE otherwise. A lookup never changes the set.
    BOOL Lookup(const char* name, u16* index) const;
    // index -> name: the name stored under index, or null; valid until the set changes.
    const char* NameAt(u32 index) const;
    // The number of names held.
    size_t GetCount() const { return m_indexByName.size(); }

private:
    std::unordered_map<CString, u16> m_indexByName;
    std::vector<CString> m_nameByIndex;
    std::vector<bool> m_isUsed;
};

// The catalogue's XMP schemas are numbered 1 to 16; the number is the subgroup of their tag ids.
constexpr u32 XMP_SCHEMA_COUNT = 16;

// The schema of an XMP namespace prefix as Exiv2 reports it (Xmpdatum::groupName), compared
// exactly; 0 for none. Schema 16 answers to "MicrosoftPhoto" (what Exiv2 0.27 registers)
// and to "MicrosoftPhoto_1_".
u32 XmpSchemaOfPrefix(const char* prefix);
// The prefix under which Exiv2 knows schema 1-16 (for building "Xmp.<prefix>.<name>" keys);
// null for other numbers.
const char* XmpSchemaPrefix(u32 schema);

// The name set of schema 1-16, null for other numbers. Every set reports all names absent
// until BuildXmpTagTable has filled them.
const XmpPropertyNameSet* GetXmpPropertyNameSet(u32 schema);
// Fills the sixteen sets from the catalogue's property lists; BuildXmpTagTable calls it.
void FillXmpNameSets();

// The XMP tag id of a property: group 4, the prefix's schema, the name's index.
// FALSE (id unchanged) when the prefix names no schema or the schema's set lacks the name.
BOOL XmpTagIdOfProperty(const char* prefix, const char* name, u32* id);
// The Exiv2 prefix and property name of an XMP tag id; FALSE (outputs unchanged) when the
// id's schema or index is unknown.
BOOL XmpPropertyOfTagId(u32 id, const char** prefix, const char** name);
