#include "presentation/draw_context.h"

TableView DrawContext::View() const { return TableView(rs); }
