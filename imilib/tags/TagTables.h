#pragma once
// Fills the registry with the whole catalogue: the builders below, in order.
void BuildTagCatalogue();

// The catalogue's builders, run once in this order when the library starts.

void BuildFileTagTable();
void BuildExifTagTable();
void BuildIptcTagTable();
void BuildXmpTagTable();
