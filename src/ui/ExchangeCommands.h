#pragma once

#include <functional>

class QMenu;
class QWidget;
class EditHistory;

// The File menu's Import entry and Export menu. An import shows what it would change and is
// taken only on OK, as one undo step; an export writes the format of the entry chosen.
// `beforeEach` runs before every entry (the channel grid leaves its cell editing).
void AddExchangeEntries(QMenu* file, QWidget* window, EditHistory* history,
                        const std::function<void()>& beforeEach);

// The import as the entry runs it.
void RunImport(QWidget* window, EditHistory* history);
