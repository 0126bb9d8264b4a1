#pragma once

#include <QTreeView>
#include <vector>

namespace printserver {

// The sheet tree's view. A large tree shows every match expanded without holding an expanded
// state per match: the matches are expanded as they come into view, just before they are
// painted, so that opening a quarter of a million matches lays out one row per match and the
// view never holds (or frees) a persistent index per match.
class SheetTreeView final : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetTreeView)

public:
    // Up to this many matches every match is expanded at once (a few milliseconds of layout).
    static constexpr int EagerMatches = 10'000;

    explicit SheetTreeView(QWidget* parent = nullptr);

    // Expands each top-level node present now the first time it is painted; a node the user
    // collapses stays collapsed. Ends at the next reset (a new model content, ExpandToLevel).
    void expandMatchesInView();
    bool expandsInView() const { return !m_handled.empty(); }

    void reset() override;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Expands the top-level nodes in view not yet seen; returns whether it expanded any.
    bool expandInView();

    // Per top-level row present at expandMatchesInView: whether it has been in view since.
    std::vector<bool> m_handled;
    bool m_settling = false; // scrolling back to the anchor inside a paint
};

} // namespace printserver
