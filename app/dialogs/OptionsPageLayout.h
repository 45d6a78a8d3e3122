#pragma once
// Layout pieces the options pages share.
#include <initializer_list>
#include <utility>

class wxSizer;
class wxWindow;

// A row of buttons of parent, {id, text} in order, a small gap between them.
wxSizer* ButtonRow(wxWindow* parent, std::initializer_list<std::pair<int, const char*>> buttons);
