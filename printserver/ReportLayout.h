#pragma once

#include "ScoreReport.h"

#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QStringList>
#include <vector>

namespace printserver {

// One text object of the report, placed on its page. Every length is in millimetres from the top
// left corner of the printable area (the page corner plus the 10 mm margins).
struct ReportCell
{
    enum Side {
        NoSide = 0,
        LeftSide = 1,
        TopSide = 2,
        RightSide = 4,
        BottomSide = 8,
        AllSides = 15
    };

    QString name; // the object's name in the template: "Memo10", "Memo2", ...
    QRectF box; // after growing
    QStringList lines; // the text, already wrapped to the box; never interpreted
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bold = false;
    qreal pointSize = 10;
    QMarginsF gaps; // inner gap between the box and its text
    int frame = NoSide; // Side bits
    bool clip = false; // the text does not fit: cut it at the box
};

struct ReportBand
{
    enum Kind { ReportTitle, PageHeader, ColumnHeader, MasterData, ColumnFooter };

    Kind kind = ReportTitle;
    int column = 0; // 0 left, 1 right; 0 for the full-width bands
    int row = -1; // index in the score rows, for MasterData
    QRectF box;
    std::vector<ReportCell> cells;
};

struct ReportPage
{
    std::vector<ReportBand> bands; // in printing order
};

// The report's pages laid out in millimetres: A4 portrait, 10 mm margins, a title block on the
// first page, the two names on every page, then the score rows in two 95 mm columns per page.
// The texts are laid out once; a page's cells are built when that page is asked for, so a match
// of millions of innings costs memory and time only for the pages that are shown or printed.
class ReportLayout
{
public:
    static constexpr qreal PageWidth = 210;
    static constexpr qreal PageHeight = 297;
    static constexpr qreal Margin = 10;
    static constexpr qreal PrintWidth = PageWidth - 2 * Margin; // 190
    static constexpr qreal PrintHeight = PageHeight - 2 * Margin; // 277
    static constexpr qreal ColumnWidth = 95;
    static constexpr qreal RowHeight = 5;
    static constexpr qreal Unit = 25.4 / 96; // the template's unit, 1/96 inch, in millimetres

    explicit ReportLayout(ReportInput input);

    int pageCount() const;
    ReportPage page(int index) const; // 0 <= index < pageCount()
    // Every page at once, built at the first call and kept: for small reports and tests.
    const std::vector<ReportPage>& pages() const;

    static constexpr qreal LineSpacing = 2 * Unit; // extra space between two lines of a text

    // The report's font ("Arial", which fontconfig maps to its metric twin Liberation Sans).
    static QFont font(bool bold, qreal pointSize);
    // Height in millimetres of one line of that font (ascent plus descent).
    static qreal lineHeight(bool bold, qreal pointSize);

private:
    std::vector<ScoreRow> m_rows;
    ReportBand m_title, m_header, m_columnHeader, m_columnFooter;
    qreal m_headerHeight = 0;
    int m_firstPerColumn = 0; // rows in each column of the first page, under the title block
    int m_perColumn = 0; // rows in each column of every later page
    int m_pageCount = 1;
    mutable std::vector<ReportPage> m_pages;
};

} // namespace printserver
