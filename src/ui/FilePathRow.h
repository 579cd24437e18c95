#pragma once
// A side's file path in a dialog: the label, an editable list holding the side's recent files,
// and Browse, which asks for an existing file and puts it into the list.

class QComboBox;
class QGridLayout;
class QWidget;

namespace vl {

class CSettingsRecentList;
class CUIServices;

// Adds the row of the side (0 left, 1 right) to the grid's row of that number; the path list.
QComboBox* AddFilePathRow(QGridLayout& grid, int side, const CSettingsRecentList& recent,
                          CUIServices& ui, QWidget* parent);

}  // namespace vl
