/*
 * Holds the XMP property lists, one per schema, and turns them into two things: name sets that map
 * a property name to its index, and registry tags numbered by that same index. kSchemas ties each
 * list to its schema number and drives both loops. FillXmpNameSets loads the static sets, and
 * BuildXmpTagTable calls it first because it takes the tag numbers from them. Other code reaches
 * the sets through GetXmpPropertyNameSet, so a name found there leads to the registry tag of the
 * same number, if the property has one.
 */
#include "TagTables.h"

#include "ImiVar.h"
#include "TagsRegistryServer.h"
#include "XmpPropertyNameSet.h"

#include <iterator>

namespace {

// The position of a row is part of its meaning: it becomes the property's index and so the tag
// number in its id. In the Dublin Core list "creator" is the third row and gets index 2. A row put
// in front of it would shift it to 3 and renumber the ones after it, so ids made with the old list
// would name different properties. A new property that must leave existing ids alone goes at the
// end of its list.
struct XmpPropertyRow
{
    // Matched with case, so "creator" is found in schema 1 and "Creator" is not. It has to be
    // unique within its list: Store moves a repeated name to the later index, which would leave
    // the earlier index without a name and make both rows look up the same number. Across lists a
    // name may repeat, since each schema has its own set; "Contrast" is index 11 in schema 10 and
    // index 6 in schema 12.
    const char* name;         // the property's XMP local name, the key in its schema's name set
    // Free to differ from the property name, as lookups by XMP name do not read it: "NPages"
    // appears in the registry as "Number of Pages". Null keeps the row's index taken while
    // BuildXmpTagTable skips the tag. "Thumbnails" in schema 2 is such a row: the set has 11
    // names, indices 0 to 10, but the group gets 10 tags.
    const char* registryName; // the tag's name in paths; null: the name gets an index but no tag
    // Goes to AddTag as it stands and plays no part in the name sets. It is chosen per row and not
    // per schema: in Dublin Core "creator" is an array while "source" is text. A row without a
    // registry name still carries a type, though no tag receives it.
    u32 type;                 // IMI_TYPE_XMPTEXT or IMI_TYPE_XMPARRAY
    // Handed to AddTag unchanged, null included. Schema 16 fills it in for each of its rows, and
    // in schema 12 "ExposureTime" has one.
    const char* description;  // null: none in the catalogue
};

// Joins a property list to the number and name its schema goes by. It owns nothing: the pointers
// refer to constant arrays and string literals that live for the whole run. The table built from
// it is constexpr, so it is complete before any code runs and the builders depend on no start-up
// order for it.
struct XmpSchemaTable
{
    // Used in three ways that have to agree: as the registry group number, as the subgroup in the
    // ids XmpTagIdOfProperty makes, and, less one, as the position of the schema's name set. It
    // therefore has to lie between 1 and XMP_SCHEMA_COUNT and be used once; a second entry with
    // the same number would reset the set the first one filled. The prefix table behind
    // XmpSchemaOfPrefix has to use the same numbering, or a prefix would lead to another schema's
    // names.
    u32 number;
    // Names the schema's group in the registry and is not the XMP prefix: schema 1 is "Dublin Core
    // Schema" here but "dc" in a property key. Changing this text alters the name in the registry
    // and leaves the lookup by prefix as it was.
    const char* displayName;
    // Points to the first row. The array's length is lost in this form, which is why count stands
    // beside it. Both have to come from the same array, or the loops would run past the end of the
    // list or stop short of it.
    const XmpPropertyRow* rows;
    // Taken from the list with std::size, so adding a row needs no edit in kSchemas. It has to
    // stay within 65536, because the row numbers are stored as u16. For the 15 rows of Dublin Core
    // the loops run from 0 to 14.
    size_t count;
};

// Each list in index order: a property's index in its schema's set is its row number.

// Dublin Core Schema: schema 1, prefix "dc"
constexpr XmpPropertyRow kDublinCoreProperties[] = {
    // property      registry name    type                description
    {"contributor",  "Contributor",   IMI_TYPE_XMPARRAY,  nullptr},
    {"coverage",     "Coverage",      IMI_TYPE_XMPTEXT,   nullptr},
    {"creator",      "Creator",       IMI_TYPE_XMPARRAY,  nullptr},
    {"date",         "Date",          IMI_TYPE_XMPARRAY,  nullptr},
    {"description",  "Description",   IMI_TYPE_XMPARRAY,  nullptr},
    {"format",       "Format",        IMI_TYPE_XMPARRAY,  nullptr},
    {"identifier",   "Identifier",    IMI_TYPE_XMPTEXT,   nullptr},
    {"language",     "Language",      IMI_TYPE_XMPARRAY,  nullptr},
    {"publisher",    "Publisher",     IMI_TYPE_XMPARRAY,  nullptr},
    {"relation",     "Relation",      IMI_TYPE_XMPARRAY,  nullptr},
    {"rights",       "Rights",        IMI_TYPE_XMPARRAY,  nullptr},
    {"source",       "Source",        IMI_TYPE_XMPTEXT,   nullptr},
    {"subject",      "Subject",       IMI_TYPE_XMPARRAY,  nullptr},
    {"title",        "Title",         IMI_TYPE_XMPARRAY,  nullptr},
    {"type",         "Type",          IMI_TYPE_XMPARRAY,  nullptr},
};

// Xmp: schema 2, prefix "xmp"
constexpr XmpPropertyRow kXmpBasicProperties[] = {
    // property       registry name      type                description
    {"Advisory",      "Advisory",        IMI_TYPE_XMPARRAY,  nullptr},
    {"BaseURL",       "Base URL",        IMI_TYPE_XMPTEXT,   nullptr},
    {"CreateDate",    "Create Date",     IMI_TYPE_XMPTEXT,   nullptr},
    {"CreatorTool",   "Creator Tool",    IMI_TYPE_XMPTEXT,   nullptr},
    {"Identifier",    "Identifier",      IMI_TYPE_XMPARRAY,  nullptr},
    {"Label",         "Label",           IMI_TYPE_XMPTEXT,   nullptr},
    {"MetadataDate",  "Metadata Date",   IMI_TYPE_XMPTEXT,   nullptr},
    {"ModifyDate",    "Modify Date",     IMI_TYPE_XMPTEXT,   nullptr},
    {"Nickname",      "Nickname",        IMI_TYPE_XMPTEXT,   nullptr},
    {"Rating",        "Rating",          IMI_TYPE_XMPTEXT,   nullptr},
    {"Thumbnails",    nullptr,           IMI_TYPE_XMPTEXT,   nullptr},  // an index without a tag
};

// Rights Management: schema 3, prefix "xmpRights"
constexpr XmpPropertyRow kRightsProperties[] = {
    // property       registry name      type                description
    {"Certificate",   "Certificate",     IMI_TYPE_XMPTEXT,   nullptr},
    {"Marked",        "Marked",          IMI_TYPE_XMPTEXT,   nullptr},
    {"Owner",         "Owner",           IMI_TYPE_XMPARRAY,  nullptr},
    {"UsageTerms",    "Usage Terms",     IMI_TYPE_XMPARRAY,  nullptr},
    {"WebStatement",  "Web Statement",   IMI_TYPE_XMPTEXT,   nullptr},
};

// Media Management: schema 4, prefix "xmpMM"
constexpr XmpPropertyRow kMediaManagementProperties[] = {
    // property          registry name         type                description
    {"DerivedFrom",      "Derived From",       IMI_TYPE_XMPTEXT,   nullptr},
    {"DocumentID",       "Document ID",        IMI_TYPE_XMPTEXT,   nullptr},
    {"History",          "History",            IMI_TYPE_XMPTEXT,   nullptr},
    {"InstanceID",       "Instance ID",        IMI_TYPE_XMPTEXT,   nullptr},
    {"LastURL",          "Last URL",           IMI_TYPE_XMPTEXT,   nullptr},
    {"ManageTo",         "Manage To",          IMI_TYPE_XMPTEXT,   nullptr},
    {"ManageUI",         "Manage UI",          IMI_TYPE_XMPTEXT,   nullptr},
    {"ManagedFrom",      "Managed From",       IMI_TYPE_XMPTEXT,   nullptr},
    {"Manager",          "Manager",            IMI_TYPE_XMPTEXT,   nullptr},
    {"ManagerVariant",   "Manager Variant",    IMI_TYPE_XMPTEXT,   nullptr},
    {"RenditionClass",   "Rendition Class",    IMI_TYPE_XMPTEXT,   nullptr},
    {"RenditionOf",      "Rendition Of",       IMI_TYPE_XMPTEXT,   nullptr},
    {"RenditionParams",  "Rendition Params",   IMI_TYPE_XMPTEXT,   nullptr},
    {"SaveID",           "Save ID",            IMI_TYPE_XMPTEXT,   nullptr},
    {"VersionID",        "Version ID",         IMI_TYPE_XMPTEXT,   nullptr},
    {"Versions",         "Versions",           IMI_TYPE_XMPTEXT,   nullptr},
};

// Job Information: schema 5, prefix "xmpBJ"
constexpr XmpPropertyRow kJobTicketProperties[] = {
    // property  registry name    type                description
    {"JobRef",   "Job Reference", IMI_TYPE_XMPTEXT,   nullptr},
};

// Text Appearing: schema 6, prefix "xmpTPg"
constexpr XmpPropertyRow kPagedTextProperties[] = {
    // property      registry name          type                description
    {"Colorants",    "Colorants",           IMI_TYPE_XMPTEXT,   nullptr},
    {"Fonts",        "Fonts",               IMI_TYPE_XMPTEXT,   nullptr},
    {"MaxPageSize",  "Maximum Page Size",   IMI_TYPE_XMPTEXT,   nullptr},
    {"NPages",       "Number of Pages",     IMI_TYPE_XMPTEXT,   nullptr},
    {"PlateNames",   "Plate Names",         IMI_TYPE_XMPARRAY,  nullptr},
};

// Adobe Dynamic Media Group: schema 7, prefix "xmpDM"
constexpr XmpPropertyRow kDynamicMediaProperties[] = {
    // property                       registry name                         type                description
    {"absPeakAudioFilePath",          "Absolute Peak Audio File Path",      IMI_TYPE_XMPTEXT,   nullptr},
    {"album",                         "Album",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"altTapeName",                   "Alternative Tape Name",              IMI_TYPE_XMPTEXT,   nullptr},
    {"altTimecode",                   "Alternative Time code",              IMI_TYPE_XMPTEXT,   nullptr},
    {"artist",                        "Artist",                             IMI_TYPE_XMPTEXT,   nullptr},
    {"audioChannelType",              "Audio Channel Type\t",               IMI_TYPE_XMPTEXT,   nullptr},
    {"audioCompressor",               "Audio Compressor",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"audioModDate",                  "Audio Modified Date",                IMI_TYPE_XMPTEXT,   nullptr},
    {"audioSampleRate",               "Audio Sample Rate",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"audioSampleType",               "Audio Sample Type",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"beatSpliceParams",              "Beat Splice Parameters",             IMI_TYPE_XMPTEXT,   nullptr},
    {"composer",                      "Composer",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"contributedMedia",              "Contributed Media",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"copyright",                     "Copyright",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"duration",                      "Duration",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"engineer",                      "Engineer",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"fileDataRate",                  "File Data Rate",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"genre",                         "Genre",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"instrument",                    "Instrument",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"introTime",                     "introTime",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"key",                           "Key",                                IMI_TYPE_XMPTEXT,   nullptr},
    {"logComment",                    "Log Comment",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"loop",                          "Loop",                               IMI_TYPE_XMPTEXT,   nullptr},
    {"markers",                       "Markers",                            IMI_TYPE_XMPTEXT,   nullptr},
    {"metadataModDate",               "Metadata Modified Date",             IMI_TYPE_XMPTEXT,   nullptr},
    {"numberOfBeats",                 "Number Of Beats",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"outCue",                        "Out Cue",                            IMI_TYPE_XMPTEXT,   nullptr},
    {"projectRef",                    "Project Reference",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"pullDown",                      "Pull Down",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"relativePeakAudioFilePath",     "Relative Peak Audio File Path",      IMI_TYPE_XMPTEXT,   nullptr},
    {"relativeTimestamp",             "Relative Timestamp",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"releaseDate",                   "Release Date",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"resampleParams",                "Resample Parameters",                IMI_TYPE_XMPTEXT,   nullptr},
    {"scaleType",                     "Scale Type",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"scene",                         "Scene",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"shotDate",                      "Shot Date",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"shotLocation",                  "Shot Location",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"shotName",                      "Shot Name",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"speakerPlacement",              "Speaker Placement",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"startTimecode",                 "Start Time Code",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"stretchMode",                   "Stretch Mode",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"tapeName",                      "Tape Name",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"tempo",                         "Tempo",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"timeScaleParams",               "Time Scale Parameters",              IMI_TYPE_XMPTEXT,   nullptr},
    {"timeSignature",                 "Time Signature",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"trackNumber",                   "Track Number",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"videoAlphaMode",                "Video Alpha Mode",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"videoAlphaPremultipleColor",    "Video Alpha Premultiple Color",      IMI_TYPE_XMPTEXT,   nullptr},
    {"videoAlphaUnityIsTransparent",  "Video Alpha Unity Is Transparent",   IMI_TYPE_XMPTEXT,   nullptr},
    {"videoColorSpace",               "Video Color Space",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"videoCompressor",               "Video Compressor",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"videoFieldOrder",               "Video Field Order",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"videoFrameRate",                "Video Frame Rate",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"videoFrameSize",                "Video Frame Size",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"videoModDate",                  "Video Modified Date",                IMI_TYPE_XMPTEXT,   nullptr},
    {"videoPixelAspectRatio",         "Video Pixel Aspect Ratio",           IMI_TYPE_XMPTEXT,   nullptr},
    {"videoPixelDepth",               "Video Pixel Depth",                  IMI_TYPE_XMPTEXT,   nullptr},
};

// Adobe PDF documents: schema 8, prefix "pdf"
constexpr XmpPropertyRow kPdfProperties[] = {
    // property     registry name    type                description
    {"Keywords",    "Keywords",      IMI_TYPE_XMPTEXT,   nullptr},
    {"PDFVersion",  "PDF Version",   IMI_TYPE_XMPTEXT,   nullptr},
    {"Producer",    "Producer",      IMI_TYPE_XMPTEXT,   nullptr},
};

// Adobe Photoshop: schema 9, prefix "photoshop"
constexpr XmpPropertyRow kPhotoshopProperties[] = {
    // property                 registry name                type                description
    {"AuthorsPosition",         "Authors Position",          IMI_TYPE_XMPTEXT,   nullptr},
    {"CaptionWriter",           "Caption Writer",            IMI_TYPE_XMPTEXT,   nullptr},
    {"Category",                "Category",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"City",                    "City",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"Country",                 "Country",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"Credit",                  "Credit",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"DateCreated",             "Date Created",              IMI_TYPE_XMPTEXT,   nullptr},
    {"Headline",                "Headline",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"Instructions",            "Instructions",              IMI_TYPE_XMPTEXT,   nullptr},
    {"Source",                  "Source",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"State",                   "State",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"SupplementalCategories",  "Supplemental Categories",   IMI_TYPE_XMPTEXT,   nullptr},
    {"TransmissionReference",   "Transmission Reference",    IMI_TYPE_XMPTEXT,   nullptr},
    {"Urgency",                 "Urgency",                   IMI_TYPE_XMPTEXT,   nullptr},
};

// Camera Raw Schema: schema 10, prefix "crs"
constexpr XmpPropertyRow kCameraRawProperties[] = {
    // property               registry name                  type                description
    {"AutoBrightness",        "Auto Brightness",             IMI_TYPE_XMPTEXT,   nullptr},
    {"AutoContrast",          "Auto Contrast",               IMI_TYPE_XMPTEXT,   nullptr},
    {"AutoExposure",          "Auto Exposure",               IMI_TYPE_XMPTEXT,   nullptr},
    {"AutoShadows",           "Auto Shadows",                IMI_TYPE_XMPTEXT,   nullptr},
    {"BlueHue",               "Blue Hue",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"BlueSaturation",        "Blue Saturation",             IMI_TYPE_XMPTEXT,   nullptr},
    {"Brightness",            "Brightness",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"CameraProfile",         "Camera Profile",              IMI_TYPE_XMPTEXT,   nullptr},
    {"ChromaticAberrationB",  "Chromatic Aberration Blue",   IMI_TYPE_XMPTEXT,   nullptr},
    {"ChromaticAberrationR",  "Chromatic Aberration Red",    IMI_TYPE_XMPTEXT,   nullptr},
    {"ColorNoiseReduction",   "Color Noise Reduction",       IMI_TYPE_XMPTEXT,   nullptr},
    {"Contrast",              "Contrast",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"CropTop",               "Crop Top",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"CropLeft",              "Crop Left",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"CropBottom",            "Crop Bottom",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"CropRight",             "Crop Right",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"CropAngle",             "Crop Angle",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"CropWidth",             "Crop Width",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"CropHeight",            "Crop Height",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"CropUnits",             "Crop Units",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"Exposure",              "Exposure",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"GreenHue",              "Green Hue",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"GreenSaturation",       "Green Saturation",            IMI_TYPE_XMPTEXT,   nullptr},
    {"HasCrop",               "Has Crop",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"HasSettings",           "Has Settings",                IMI_TYPE_XMPTEXT,   nullptr},
    {"LuminanceSmoothing",    "Luminance Smoothing",         IMI_TYPE_XMPTEXT,   nullptr},
    {"RawFileName",           "Raw File Name",               IMI_TYPE_XMPTEXT,   nullptr},
    {"RedHue",                "Red Hue",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"RedSaturation",         "Red Saturation",              IMI_TYPE_XMPTEXT,   nullptr},
    {"Saturation",            "Saturation",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"Shadows",               "Shadows",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"ShadowTint",            "Shadow Tint",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"Sharpness",             "Sharpness",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"Temperature",           "Temperature",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"Tint",                  "Tint",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"ToneCurve",             "Tone Curve",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"ToneCurveName",         "Tone Curve Name",             IMI_TYPE_XMPTEXT,   nullptr},
    {"Version",               "Version",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"VignetteAmount",        "Vignette Amount",             IMI_TYPE_XMPTEXT,   nullptr},
    {"VignetteMidpoint",      "Vignette Midpoint",           IMI_TYPE_XMPTEXT,   nullptr},
    {"WhiteBalance",          "White Balance",               IMI_TYPE_XMPTEXT,   nullptr},
};

// Tiff: schema 11, prefix "tiff"
constexpr XmpPropertyRow kTiffProperties[] = {
    // property                    registry name                   type                description
    {"Artist",                     "Artist",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"BitsPerSample",              "Bits Per Sample",              IMI_TYPE_XMPTEXT,   nullptr},
    {"Compression",                "Compression",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"Copyright",                  "Copyright",                    IMI_TYPE_XMPARRAY,  nullptr},
    {"DateTime",                   "Date and Time",                IMI_TYPE_XMPTEXT,   nullptr},
    {"ImageDescription",           "Image Description",            IMI_TYPE_XMPARRAY,  nullptr},
    {"ImageLength",                "Image Length",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"ImageWidth",                 "Image Width",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"Make",                       "Make",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"Model",                      "Model",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"Orientation",                "Orientation",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"PhotometricInterpretation",  "Photometric Interpretation",   IMI_TYPE_XMPTEXT,   nullptr},
    {"PlanarConfiguration",        "Planar Configuration",         IMI_TYPE_XMPTEXT,   nullptr},
    {"PrimaryChromaticities",      "Primary Chromaticities",       IMI_TYPE_XMPARRAY,  nullptr},
    {"ReferenceBlackWhite",        "Reference Black White",        IMI_TYPE_XMPARRAY,  nullptr},
    {"ResolutionUnit",             "Resolution Unit",              IMI_TYPE_XMPTEXT,   nullptr},
    {"SamplesPerPixel",            "Samples Per Pixel",            IMI_TYPE_XMPTEXT,   nullptr},
    {"Software",                   "Software",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"TransferFunction",           "Transfer Function",            IMI_TYPE_XMPARRAY,  nullptr},
    {"WhitePoint",                 "White Point",                  IMI_TYPE_XMPARRAY,  nullptr},
    {"XResolution",                "X Resolution",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"YCbCrCoefficients",          "YCbCr Coefficients",           IMI_TYPE_XMPARRAY,  nullptr},
    {"YCbCrPositioning",           "YCbCr Positioning",            IMI_TYPE_XMPTEXT,   nullptr},
    {"YCbCrSubSampling",           "YCbCr Sub Sampling",           IMI_TYPE_XMPARRAY,  nullptr},
    {"YResolution",                "Y Resolution",                 IMI_TYPE_XMPTEXT,   nullptr},
};

// Exif: schema 12, prefix "exif"
constexpr XmpPropertyRow kExifProperties[] = {
    // property                   registry name                            type                description
    {"ApertureValue",             "Aperture Value",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"BrightnessValue",           "Brightness Value",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"CFAPattern",                "CFA Pattern",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"ColorSpace",                "Color Space",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"ComponentsConfiguration",   "Components Configuration",              IMI_TYPE_XMPARRAY,  nullptr},
    {"CompressedBitsPerPixel",    "Compressed Bits Per Pixel",             IMI_TYPE_XMPTEXT,   nullptr},
    {"Contrast",                  "Contrast",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"CustomRendered",            "Custom Rendered",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"DateTimeDigitized",         "Date and Time Digitized",               IMI_TYPE_XMPTEXT,   nullptr},
    {"DateTimeOriginal",          "Date and Time Original",                IMI_TYPE_XMPTEXT,   nullptr},
    {"DeviceSettingDescription",  "Device Setting Description",            IMI_TYPE_XMPTEXT,   nullptr},
    {"DigitalZoomRatio",          "Digital Zoom Ratio",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"ExifVersion",               "Exif Version",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"ExposureBiasValue",         "Exposure Bias Value",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"ExposureIndex",             "Exposure Index",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"ExposureMode",              "Exposure Mode",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"ExposureProgram",           "Exposure Program",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"ExposureTime",              "Exposure Time",                         IMI_TYPE_XMPTEXT,   "EXIF tag 33434, 0x829A. Exposure time in seconds."},
    {"FNumber",                   "F Number",                              IMI_TYPE_XMPTEXT,   nullptr},
    {"FileSource",                "File Source",                           IMI_TYPE_XMPTEXT,   nullptr},
    {"Flash",                     "Flash",                                 IMI_TYPE_XMPTEXT,   nullptr},
    {"FlashEnergy",               "Flash Energy",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"FlashpixVersion",           "Flashpix Version",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"FocalLength",               "Focal Length",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"FocalLengthIn35mmFilm",     "Focal Length In 35mm Film",             IMI_TYPE_XMPTEXT,   nullptr},
    {"FocalPlaneResolutionUnit",  "Focal Plane Resolution Unit",           IMI_TYPE_XMPTEXT,   nullptr},
    {"FocalPlaneXResolution",     "Focal Plane X Resolution",              IMI_TYPE_XMPTEXT,   nullptr},
    {"FocalPlaneYResolution",     "Focal Plane Y Resolution",              IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSAltitude",               "GPS Altitude",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSAltitudeRef",            "GPS Altitude Reference",                IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSAreaInformation",        "GPS Area Information",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDOP",                    "GPS DOP",                               IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestBearing",            "GPS Destination Bearing",               IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestBearingRef",         "GPS Destination Bearing Reference",     IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestDistance",           "GPS Destination Distance",              IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestDistanceRef",        "GPS Destination Distance Refefrence",   IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestLatitude",           "GPS Destination Latitude",              IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDestLongitude",          "GPS Destination Longitude",             IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSDifferential",           "GPS Differential",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSImgDirection",           "GPS Image Direction",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSImgDirectionRef",        "GPS Image Direction Reference",         IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSLatitude",               "GPS Latitude",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSLongitude",              "GPS Longitude",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSMapDatum",               "GPS Map Datum",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSMeasureMode",            "GPS Measure Mode",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSProcessingMethod",       "GPS Processing Method",                 IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSSatellites",             "GPS Satellites",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSSpeed",                  "GPS Speed",                             IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSSpeedRef",               "GPS Speed Reference",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSStatus",                 "GPS Status",                            IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSTimeStamp",              "GPS Time Stamp",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSTrack",                  "GPS Track",                             IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSTrackRef",               "GPS Track Reference",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"GPSVersionID",              "GPS Version ID",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"GainControl",               "Gain Control",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"ISOSpeedRatings",           "ISOSpeedRatings",                       IMI_TYPE_XMPARRAY,  nullptr},
    {"ImageUniqueID",             "Image Unique ID",                       IMI_TYPE_XMPTEXT,   nullptr},
    {"LightSource",               "Light Source",                          IMI_TYPE_XMPTEXT,   nullptr},
    {"MaxApertureValue",          "Max Aperture Value",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"MeteringMode",              "Metering Mode",                         IMI_TYPE_XMPTEXT,   nullptr},
    {"OECF",                      "OECF",                                  IMI_TYPE_XMPTEXT,   nullptr},
    {"PixelXDimension",           "Pixel X Dimension",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"PixelYDimension",           "Pixel Y Dimension",                     IMI_TYPE_XMPTEXT,   nullptr},
    {"RelatedSoundFile",          "Related Sound File",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"Saturation",                "Saturation",                            IMI_TYPE_XMPTEXT,   nullptr},
    {"SceneCaptureType",          "Scene Capture Type",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"SceneType",                 "Scene Type",                            IMI_TYPE_XMPTEXT,   nullptr},
    {"SensingMethod",             "Sensing Method",                        IMI_TYPE_XMPTEXT,   nullptr},
    {"Sharpness",                 "Sharpness",                             IMI_TYPE_XMPTEXT,   nullptr},
    {"ShutterSpeedValue",         "Shutter Speed Value",                   IMI_TYPE_XMPTEXT,   nullptr},
    {"SpatialFrequencyResponse",  "Spatial Frequency Response",            IMI_TYPE_XMPTEXT,   nullptr},
    {"SpectralSensitivity",       "Spectral Sensitivity",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"SubjectArea",               "Subject Area",                          IMI_TYPE_XMPARRAY,  nullptr},
    {"SubjectDistance",           "Subject Distance",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"SubjectDistanceRange",      "Subject Distance Range",                IMI_TYPE_XMPTEXT,   nullptr},
    {"SubjectLocation",           "Subject Location",                      IMI_TYPE_XMPARRAY,  nullptr},
    {"UserComment",               "User Comment",                          IMI_TYPE_XMPARRAY,  nullptr},
    {"WhiteBalance",              "White Balance",                         IMI_TYPE_XMPTEXT,   nullptr},
};

// Additional Exif Properties: schema 13, prefix "aux"
constexpr XmpPropertyRow kExifAuxProperties[] = {
    // property       registry name      type                description
    {"Lens",          "Lens",            IMI_TYPE_XMPTEXT,   nullptr},
    {"SerialNumber",  "Serial Number",   IMI_TYPE_XMPTEXT,   nullptr},
};

// Iptc: schema 14, prefix "iptc"
constexpr XmpPropertyRow kIptcCoreProperties[] = {
    // property             registry name                    type                description
    {"CiAdrCity",           "Contact Info-City",             IMI_TYPE_XMPTEXT,   nullptr},
    {"CiAdrCtry",           "Contact Info-Country",          IMI_TYPE_XMPTEXT,   nullptr},
    {"CiAdrExtadr",         "Contact Info-Address",          IMI_TYPE_XMPTEXT,   nullptr},
    {"CiAdrPcode",          "Contact Info-Postal Code",      IMI_TYPE_XMPTEXT,   nullptr},
    {"CiAdrRegion",         "Contact Info-State/Province",   IMI_TYPE_XMPTEXT,   nullptr},
    {"CiEmailWork",         "Contact Info-Email",            IMI_TYPE_XMPTEXT,   nullptr},
    {"CiTelWork",           "Contact Info-Phone",            IMI_TYPE_XMPTEXT,   nullptr},
    {"CiUrlWork",           "Contact Info-Web URL",          IMI_TYPE_XMPTEXT,   nullptr},
    {"CountryCode",         "Country Code",                  IMI_TYPE_XMPTEXT,   nullptr},
    {"CreatorContactInfo",  "Creator's Contact Info",        IMI_TYPE_XMPTEXT,   nullptr},
    {"IntellectualGenre",   "Intellectual Genre",            IMI_TYPE_XMPTEXT,   nullptr},
    {"Location",            "Location",                      IMI_TYPE_XMPTEXT,   nullptr},
    {"Scene",               "IPTC Scene",                    IMI_TYPE_XMPTEXT,   nullptr},
    {"SubjectCode",         "IPTC SubjectCode",              IMI_TYPE_XMPTEXT,   nullptr},
};

// DigiKam Photo Management: schema 15, prefix "digiKam"
constexpr XmpPropertyRow kDigiKamProperties[] = {
    // property   registry name type                description
    {"TagsList",  "TagsList",   IMI_TYPE_XMPARRAY,  nullptr},
};

// Microsoft Photo: schema 16, prefix "MicrosoftPhoto_1_" (Exiv2: "MicrosoftPhoto");
// each description repeats the registry name.
constexpr XmpPropertyRow kMicrosoftPhotoProperties[] = {
    // property             registry name             type                description
    {"CameraSerialNumber",  "Camera Serial Number",   IMI_TYPE_XMPTEXT,   "Camera Serial Number"},
    {"DateAcquired",        "Date Acquired",          IMI_TYPE_XMPTEXT,   "Date Acquired"},
    {"FlashManufacturer",   "Flash Manufacturer",     IMI_TYPE_XMPTEXT,   "Flash Manufacturer"},
    {"FlashModel",          "Flash Model",            IMI_TYPE_XMPTEXT,   "Flash Model"},
    {"LastKeywordIPTC",     "Last Keyword IPTC",      IMI_TYPE_XMPARRAY,  "Last Keyword IPTC"},
    {"LastKeywordXMP",      "Last Keyword XMP",       IMI_TYPE_XMPARRAY,  "Last Keyword XMP"},
    {"LensManufacturer",    "Lens Manufacturer",      IMI_TYPE_XMPTEXT,   "Lens Manufacturer"},
    {"LensModel",           "Lens Model",             IMI_TYPE_XMPTEXT,   "Lens Model"},
    {"Rating",              "Rating Percent",         IMI_TYPE_XMPTEXT,   "Rating Percent"},
};

// In schema number order, the order of registration.
constexpr XmpSchemaTable kSchemas[] = {
    {1, "Dublin Core Schema", kDublinCoreProperties, std::size(kDublinCoreProperties)},
    {2, "Xmp", kXmpBasicProperties, std::size(kXmpBasicProperties)},
    {3, "Rights Management", kRightsProperties, std::size(kRightsProperties)},
    {4, "Media Management", kMediaManagementProperties, std::size(kMediaManagementProperties)},
    {5, "Job Information", kJobTicketProperties, std::size(kJobTicketProperties)},
    {6, "Text Appearing", kPagedTextProperties, std::size(kPagedTextProperties)},
    {7, "Adobe Dynamic Media Group", kDynamicMediaProperties, std::size(kDynamicMediaProperties)},
    {8, "Adobe PDF documents", kPdfProperties, std::size(kPdfProperties)},
    {9, "Adobe Photoshop", kPhotoshopProperties, std::size(kPhotoshopProperties)},
    {10, "Camera Raw Schema", kCameraRawProperties, std::size(kCameraRawProperties)},
    {11, "Tiff", kTiffProperties, std::size(kTiffProperties)},
    {12, "Exif", kExifProperties, std::size(kExifProperties)},
    {13, "Additional Exif Properties", kExifAuxProperties, std::size(kExifAuxProperties)},
    {14, "Iptc", kIptcCoreProperties, std::size(kIptcCoreProperties)},
    {15, "DigiKam Photo Management", kDigiKamProperties, std::size(kDigiKamProperties)},
    {16, "Microsoft Photo", kMicrosoftPhotoProperties, std::size(kMicrosoftPhotoProperties)},
};

// Compares counts at compile time: 16 entries in kSchemas against room for 16 name sets. A
// seventeenth schema added without raising XMP_SCHEMA_COUNT stops the build here instead of
// writing past the last set. The numbers inside the entries are not looked at, so they have to
// keep running from 1 to 16 without gaps or repeats. A new schema also needs a row in the prefix
// table of XmpSchemaOfPrefix before its properties can be found by prefix.
static_assert(std::size(kSchemas) == XMP_SCHEMA_COUNT, "one property list per schema");

// Static: the image reader looks property names up in them for the whole run.
XmpPropertyNameSet g_xmpPropertyNameSets[XMP_SCHEMA_COUNT];

} // namespace

// Gives read access to one static set; the const result leaves the filling to FillXmpNameSets. The
// pointer stays the same for the whole run and may be taken before the sets are filled, in which
// case lookups through it start to succeed once they are. A name obtained from NameAt does not
// last as long, since a refill replaces the strings. XmpTagIdOfProperty and XmpPropertyOfTagId
// both get their set here.
const XmpPropertyNameSet* GetXmpPropertyNameSet(u32 schema)
{
    // Schema 0 is an expected input: XmpSchemaOfPrefix returns it for an unknown prefix, and the
    // null answer turns it into a plain FALSE in XmpTagIdOfProperty. The lower test also guards
    // the subtraction below, which for an unsigned 0 would wrap round to the largest value. The
    // upper test catches ids whose subgroup is no schema, such as 17.
    if (schema < 1 || schema > XMP_SCHEMA_COUNT)
        return nullptr;
    // Schema numbers start at 1 and array positions at 0, so schema 1 uses entry 0 and schema 16
    // the last entry, 15. FillXmpNameSets and BuildXmpTagTable apply the same shift to the array
    // directly, so the three places have to change together.
    return &g_xmpPropertyNameSets[schema - 1];
}

// Rebuilds the sets from the constant lists, so running it again gives the same names and indices.
// While it runs a set can be empty or partly filled, and there is no lock, so no other thread may
// look names up at the same time. A second run also ends the validity of name pointers handed out
// before it. It touches the sets and not the registry: by itself it makes names findable without
// adding a tag.
void FillXmpNameSets()
{
    // The order of the schemas has no effect on this loop, because each entry writes to a set of
    // its own. What counts is the order of the rows inside a list.
    for (const XmpSchemaTable& schema : kSchemas)
    {
        // Indexes the array without a range test, unlike GetXmpPropertyNameSet, and takes a
        // reference through which the set can be changed. It relies on schema.number being 1 to
        // 16, which the entries of kSchemas keep to. Schema 12, for instance, fills entry 11.
        XmpPropertyNameSet& names = g_xmpPropertyNameSets[schema.number - 1];
        // Has to come before the stores: it drops what an earlier fill left and sizes the index
        // slots to the list. With 11 rows in schema 2 the slots are 0 to 10, so Store does not
        // have to grow them in the loop below.
        names.Reset(schema.count);
        // The row number is stored as the index, which is what makes the list order binding. For
        // schema 16 the loop puts "CameraSerialNumber" at 0 and ends with "Rating" at 8. Rows
        // without a registry name are stored too, so XmpTagIdOfProperty yields an id for
        // "Thumbnails" although no tag is registered under it. The cast to u16 loses nothing, as
        // the lists are far shorter than 65536 rows.
        for (size_t i = 0; i < schema.count; ++i)
            names.Store(schema.rows[i].name, static_cast<u16>(i));
    }
}

// Adds the Xmp group under the registry root, a subgroup per schema, and in it a tag for each row
// with a registry name. The place of a tag mirrors its id: group IMI_GROUP_XMP, then the schema
// number, then the property's index. New nodes go into the group that is current in the registry,
// so the pushes and pops have to stay balanced. Nothing here removes the tags of an earlier run,
// so it is meant to run once, in its turn within BuildTagCatalogue.
void BuildXmpTagTable()
{
    // Has to precede the registration loop, which asks the sets for its tag numbers. With the sets
    // still empty each Lookup would fail, and the schema groups would be created without a single
    // tag and without an error.
    FillXmpNameSets();

    // The registry is one shared object, so what is added here remains after the function returns.
    // The reference is a shorthand for the calls below and takes no ownership.
    CTagsRegistryServer& r = *CTagsRegistryServer::GetInstance();
    // Starts from the root explicitly, because the current group is state held in the registry and
    // could be wherever earlier code left it. Without this step the Xmp group could end up inside
    // another group, and the paths to its tags would change.
    r.SetCurrentGroup(r.FindNodeByPath("/"));

    // AddGroup creates the group and PushGroup makes it the current one, so the schema groups
    // added in the loop become its children. IMI_GROUP_XMP is also the group number that
    // XmpTagIdOfProperty puts into its ids, and XmpPropertyOfTagId rejects ids from any other
    // group, so registry and ids have to share it.
    r.PushGroup(r.AddGroup(IMI_GROUP_XMP, "Xmp", nullptr));
    // Follows kSchemas, so the subgroups are registered from 1, "Dublin Core Schema", and 2,
    // "Xmp", up to 16, "Microsoft Photo". The group of a schema is added before its rows are
    // looked at, so it would exist even if none of them led to a tag.
    for (const XmpSchemaTable& schema : kSchemas)
    {
        // The same set that FillXmpNameSets has just loaded for this entry, held as const because
        // registration looks names up and does not change them.
        const XmpPropertyNameSet& names = g_xmpPropertyNameSets[schema.number - 1];
        // The subgroup number is the schema number, the value that XmpPropertyOfTagId later reads
        // back from an id with SubgroupOfId. From here to the matching PopGroup, tags are added
        // inside this schema's group.
        r.PushGroup(r.AddGroup(schema.number, schema.displayName, nullptr));
        // Rows are visited in index order, so the tags of a schema are registered by rising tag
        // number. In schema 2 they run from 0 to 9, as row 10 has no registry name.
        for (size_t i = 0; i < schema.count; ++i)
        {
            const XmpPropertyRow& row = schema.rows[i];
            // Lookup writes to this when it succeeds and leaves it alone otherwise. AddTag is
            // reached after a success, so the starting 0 is not mistaken for the index of the
            // first property.
            u16 index = 0;
            // The registry name is tested first, so a row without one costs no lookup. The tag
            // number is read back from the set and not taken from i, which keeps the registry in
            // step with what XmpTagIdOfProperty returns for the same name. The names in a list are
            // distinct, so the two agree: "Rating" is found at 9 in schema 2 and at 8 in schema
            // 16. The three zeros are the flags, the minimum count and the maximum count, the same
            // for text and array properties.
            if (row.registryName && names.Lookup(row.name, &index))
                r.AddTag(index, row.registryName, row.type, 0, 0, 0, row.description);
        }
        // Leaves the schema's group so that the next one is added beside it. Without this call
        // schema 2 would be nested inside schema 1, schema 3 inside schema 2, and so on.
        r.PopGroup();
    }
    // Matches the push of the Xmp group, so the registry is not left inside it for the code that
    // runs next. There is no return between the pushes and their pops; one added there would have
    // to pop the open groups first.
    r.PopGroup();
}
