#pragma once
// What folder loading does with each file's camera: the 35mm table learns
// its maker and model and gives back the factor of a known camera.
class C35mmEquivTable;
class CImiMetadata;
class CTagsRegistryServer;

// Sets the table's current camera from the file's "/Exif/Image/Make" and
// "/Exif/Image/Model" (plain ASCII values only). A camera the table lacks is
// added with factor 0; for a camera it holds, factor receives the entry's
// factor and the result is true.
bool RecordCamera(C35mmEquivTable& table, const CImiMetadata& metadata, const CTagsRegistryServer& registry,
                  double& factor);
