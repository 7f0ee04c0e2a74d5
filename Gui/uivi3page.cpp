/*
 * Gives the page's virtual destructor its default body, out of line.
 */
#include "Gui/uivi3page.h"

UIVi3Page::~UIVi3Page() = default;
