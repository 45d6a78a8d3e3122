#include "EditMetaIptcGeneralDlgPage.h"

namespace {

// clang-format off
constexpr CEditMetaBindingRow kRows[] = {
//   control revert browse  label                   tag path                                  exchange
    {1080,   1090,  0,      "Object Name",          "/Iptc/Application/ObjectName",           EEditExchangeKind::Text},
    {1081,   1091,  0,      "Headline",             "/Iptc/Application/Headline",             EEditExchangeKind::Text},
    {1082,   1092,  0,      "Byline",               "/Iptc/Application/Byline",               EEditExchangeKind::Text},
    {1083,   1093,  0,      "Byline Title",         "/Iptc/Application/BylineTitle",          EEditExchangeKind::Text},
    {1084,   1094,  0,      "Credit",               "/Iptc/Application/Credit",               EEditExchangeKind::Text},
    {1085,   1095,  0,      "Copyright",            "/Iptc/Application/Copyright",            EEditExchangeKind::Text},
    {1086,   1096,  0,      "Writer",               "/Iptc/Application/Writer",               EEditExchangeKind::Text},
    {1087,   1097,  0,      "Source",               "/Iptc/Application/Source",               EEditExchangeKind::Text},
    {1088,   1098,  0,      "Caption",              "/Iptc/Application/Caption",              EEditExchangeKind::MultiLineText},
    {1089,   1099,  0,      "Special Instructions", "/Iptc/Application/SpecialInstructions",  EEditExchangeKind::MultiLineText},
};
// clang-format on

} // namespace

CEditMetaIptcGeneralDlgPage::CEditMetaIptcGeneralDlgPage(wxWindow* parent, const CImiLibrary& library,
                                                         CImiMetadata& buffer)
    : CEditMetaDlgPage(parent, library, buffer, kRows, std::size(kRows))
{
}
