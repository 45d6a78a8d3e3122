#pragma once
// The catalogue's builders, run once in this order when the library starts.

void BuildFileTagTable();
