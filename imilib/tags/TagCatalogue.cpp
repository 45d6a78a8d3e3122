/*
 * Builds the whole tag catalogue by running its four builders in a fixed order.
 */
#include "TagTables.h"

void BuildTagCatalogue()
{
    BuildFileTagTable();
    BuildExifTagTable();
    BuildIptcTagTable();
    BuildXmpTagTable();
}
