#pragma once

class QAbstractItemView;
class QComboBox;

// Lists a clerk works with keys: which row a command acts on, which row Enter picks, and a list that
// shows where the keys are.

// The row of view shown chosen (current and highlighted); -1 while none is. A command on a row acts on
// this one only: a row current but not highlighted is one the clerk cannot see.
int ChosenRow(const QAbstractItemView *view);

// The row Enter picks in a list: the current one, else the first; made current and highlighted either
// way, so that what is picked is what shows. -1 on an empty list.
int RowToPick(QAbstractItemView *view);

// The list shows a frame in the highlight colour while it has the focus, and keeps its current row
// highlighted, so that a clerk who Tabs into it sees where the arrows and Enter act.
void ShowFocusAndCurrentRow(QAbstractItemView *view);

// A key on a closed combo box other than Enter and Tab (an arrow, a page key, a letter) steps through its
// entries and keeps the focus there: what the entry chooses applies (the box's activated signal still
// comes), but a window that moves on when an entry is chosen asks this first, so that only Enter and Tab
// leave the box. True while combo takes such a key in a window worked with keys (SetUpKeys).
bool SteppingThroughEntries(const QComboBox *combo);
