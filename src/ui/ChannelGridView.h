#pragma once

#include <QMouseEvent>
#include <QTableView>
#include <cstdlib>

// The grid of the channel window. Its first row holds the column titles and its first
// column the channel numbers; the model keeps both out of selection, and a drag on a
// column's right edge in the title row resizes the column, as on a header.
class ChannelGridView : public QTableView {
  public:
    explicit ChannelGridView(QWidget* parent) : QTableView(parent) {
        viewport()->setMouseTracking(true);  // the resize cursor shows over an edge
    }

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int column = ColumnEdgeAt(event->position().toPoint());
        if (column < 0 || event->button() != Qt::LeftButton) {
            QTableView::mousePressEvent(event);
            return;
        }
        resizing_ = column;
        grabOffset_ = event->position().toPoint().x() - columnWidth(column);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (resizing_ >= 0) {
            setColumnWidth(resizing_, std::max(kNarrowest, at.x() - grabOffset_));
            return;
        }
        if (ColumnEdgeAt(at) >= 0) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else {
            viewport()->unsetCursor();
        }
        QTableView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (resizing_ < 0) {
            QTableView::mouseReleaseEvent(event);
        }
        resizing_ = -1;
    }

  private:
    static constexpr int kGrip = 3;  // pixels either side of an edge that take the drag
    static constexpr int kNarrowest = 8;

    // The column whose right edge lies under a point of the title row, or -1.
    int ColumnEdgeAt(QPoint at) const {
        if (!model() || rowAt(at.y()) != 0) {
            return -1;
        }
        for (int column = 0; column < model()->columnCount(); ++column) {
            const int edge = columnViewportPosition(column) + columnWidth(column);
            if (std::abs(at.x() - edge) <= kGrip) {
                return column;
            }
        }
        return -1;
    }

    int resizing_ = -1;
    int grabOffset_ = 0;
};
