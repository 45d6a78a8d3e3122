#include "TagTables.h"

void BuildTagCatalogue()
{
    BuildFileTagTable();
}
