#include "SheetTreeView.h"

#include <QEvent>
#include <QScrollBar>

namespace printserver {

SheetTreeView::SheetTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

void SheetTreeView::expandMatchesInView()
{
    m_handled.assign(model() ? std::size_t(model()->rowCount()) : 0, false);
    viewport()->update();
}

void SheetTreeView::reset()
{
    m_handled.clear();
    QTreeView::reset();
}

bool SheetTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_handled.empty()) {
        executeDelayedItemsLayout();
        // Twice at most: scrolling back to the anchor may bring a few unseen rows in.
        for (int pass = 0; pass < 2 && expandInView(); ++pass) { }
    }
    return QTreeView::viewportEvent(event);
}

void SheetTreeView::scrollContentsBy(int dx, int dy)
{
    // Inside a paint the view is painted afresh at the new position: no pixels to move.
    if (m_settling && dx == 0) {
        viewport()->update();
        return;
    }
    QTreeView::scrollContentsBy(dx, dy);
}

bool SheetTreeView::expandInView()
{
    const int height = viewport()->height();
    const int x = columnViewportPosition(0) + 1;
    std::vector<QModelIndex> unseen;
    // What stays put on screen while rows open around it: the first row already seen (the
    // user's place when scrolling), else the current node when in view (where a search or an
    // open has just scrolled), else the top row.
    QModelIndex anchor, top, current;
    const QModelIndex focus = currentIndex();
    for (int y = 0; y < height;) {
        const QModelIndex index = indexAt(QPoint(x, y));
        if (!index.isValid())
            break;
        const QRect rect = visualRect(index);
        if (!top.isValid())
            top = index;
        const bool match = !index.parent().isValid();
        const std::size_t row = std::size_t(index.row());
        if (match && row < m_handled.size() && !m_handled[row])
            unseen.push_back(index);
        else if (!anchor.isValid())
            anchor = index;
        if (index == focus)
            current = index;
        y = std::max(y + 1, rect.bottom() + 1);
    }
    if (unseen.empty())
        return false;
    if (!anchor.isValid())
        anchor = current.isValid() ? current : top;
    const int before = visualRect(anchor).top();
    for (const QModelIndex& index : unseen) {
        m_handled[std::size_t(index.row())] = true;
        expand(index);
    }
    const int moved = visualRect(anchor).top() - before;
    if (moved != 0) {
        const int rowHeight = std::max(1, visualRect(anchor).height());
        QScrollBar* bar = verticalScrollBar();
        m_settling = true;
        bar->setValue(
            bar->value() + (verticalScrollMode() == ScrollPerItem ? moved / rowHeight : moved));
        m_settling = false;
    }
    return true;
}

} // namespace printserver
