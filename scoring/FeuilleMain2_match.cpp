#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "MessageBox.h"
#include "core/Error.h"
#include "model/ScoreboardScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace scoring {

namespace {

// The presets of the "Match" dialog: usual club distances, no innings limit, equalising on.
struct Preset
{
    const char* name;
    int distance;
};
constexpr Preset presets[] = {
    { QT_TRANSLATE_NOOP("scoring::TMainFrm", "Libre"), 150 },
    { QT_TRANSLATE_NOOP("scoring::TMainFrm", "Bande"), 75 },
    { QT_TRANSLATE_NOOP("scoring::TMainFrm", "3 bandes"), 30 },
    { QT_TRANSLATE_NOOP("scoring::TMainFrm", "Cadre"), 150 },
};
// The end box's text never gets smaller than a dialog's usual text.
constexpr int MatchEndMinPixels = 16;

// Stored in the settings as the French name: the list shows it translated.
const QString Personnalise = QStringLiteral("Personnalisé");

} // namespace

void TMainFrm::BuildMatch()
{
    // The tool bar has no room left on a 640-wide screen: the dialog is reached from the tools
    // page.
    btnMatchOutils = new QPushButton(tr("Règles du match…"));
    btnMatchOutils->setObjectName(QStringLiteral("btnMatchOutils"));
    connect(btnMatchOutils, &QPushButton::clicked, this, [this] { btnMatchClick(); });
    if (QWidget* content = ScrollBox1->widget())
        if (auto* column = qobject_cast<QVBoxLayout*>(content->layout()))
            column->insertWidget(column->indexOf(LayoutWifi), btnMatchOutils, 0, Qt::AlignLeft);

    QWidget* fond = RectangleFondTab;
    const QColor azure = QColor::fromRgba(0xFFF0FFFF);
    auto label = [](const QString& name, QWidget* parent, Qt::Alignment align) {
        auto* l = new BoardLabel(name, parent);
        l->setAlignment(align | Qt::AlignVCenter);
        l->hide();
        return l;
    };
    AFaire1Lbl = label(QStringLiteral("AFaire1Lbl"), Rectangle1, Qt::AlignRight);
    AFaire2Lbl = label(QStringLiteral("AFaire2Lbl"), Rectangle2, Qt::AlignLeft);
    ResteReprisesLbl = label(QStringLiteral("ResteReprisesLbl"), fond, Qt::AlignHCenter);
    ResteReprisesLbl->setTextColor(azure);
    // The result stays on the board, where the current run was, until a new match or an undo.
    ResultatLbl = label(QStringLiteral("ResultatLbl"), RectangleSerieLbl, Qt::AlignHCenter);
    QFont bold = ResultatLbl->font();
    bold.setBold(true);
    ResultatLbl->setFont(bold);
}

MatchState TMainFrm::EtatMatch() const { return Controller.EtatMatch(); }

void TMainFrm::ShowMatch()
{
    if (!AFaire1Lbl)
        return;
    const MatchState st = EtatMatch();
    const bool wasShown[3]
        = { !AFaire1Lbl->isHidden(), !AFaire2Lbl->isHidden(), !ResteReprisesLbl->isHidden() };
    const auto show = [](BoardLabel* l, const std::optional<qint64>& v, const QString& format) {
        l->setVisible(v.has_value());
        l->setText(v ? format.arg(*v) : QString());
    };
    show(AFaire1Lbl, st.toMake1, tr("reste %1"));
    show(AFaire2Lbl, st.toMake2, tr("reste %1"));
    show(ResteReprisesLbl, st.inningsLeft ? std::optional<qint64>(*st.inningsLeft) : std::nullopt,
        tr("reste %1 rep."));
    ResultatLbl->setText(st.over()
            ? MatchRules::resultText(MatchRules::winner(st), m_session->name(1), m_session->name(2))
            : QString());
    ResultatLbl->setVisible(st.over());
    lblSerie->setVisible(!st.over());
    ShowTurn(Joueur1()); // once over, the winner's box is lit rather than the next player's
    // The bottom lines of the boxes change only when a figure comes or goes.
    if (wasShown[0] == AFaire1Lbl->isHidden() || wasShown[1] == AFaire2Lbl->isHidden()
        || wasShown[2] == ResteReprisesLbl->isHidden())
        LayoutScoreboard();
}

void TMainFrm::LayoutMatch(const ScoreboardScale& s, int boxX, int reprisesBottom)
{
    if (!AFaire1Lbl)
        return;
    // A smaller type than the other lines: the figure shares the box's bottom line with the time.
    const int px = qMax(8, s.F * 7 / 10);
    const int inner = 5;
    const int m = 4 + inner;
    const int textW = s.A - inner - 2 * m;
    const int D = s.D;
    for (BoardLabel* l : { AFaire1Lbl, AFaire2Lbl }) {
        l->setPixelSize(px);
        l->setGeometry(textW / 2 + m, s.B - m - D, textW - textW / 2, D);
    }
    // The times keep the other half of the line while a distance is shown.
    if (AFaire1Lbl->isVisibleTo(Rectangle1))
        Chrono1Lbl->setGeometry(m, s.B - m - D, textW / 2, D);
    if (AFaire2Lbl->isVisibleTo(Rectangle2)) {
        // Player 2's side is the mirror image: the figure on the left, the time on the right.
        AFaire2Lbl->setGeometry(m, s.B - m - D, textW / 2, D);
        Chrono2Lbl->setGeometry(textW / 2 + m, s.B - m - D, textW - textW / 2, D);
    }
    // Each total keeps the room above the bottom line.
    for (auto [total, faire, time] : { std::tuple { Total1Lbl, AFaire1Lbl, Chrono1Lbl },
             std::tuple { Total2Lbl, AFaire2Lbl, Chrono2Lbl } }) {
        if (faire->isVisibleTo(faire->parentWidget()) && !time->isVisibleTo(time->parentWidget()))
            total->setGeometry(m, m + D, textW, s.B - m - D - m - D);
    }
    // Innings left: between the innings count and the current-run box, as wide as that box.
    ResultatLbl->setPixelSizeF(s.serieFont * 0.6);
    ResultatLbl->setGeometry(4, 4, s.R - 8, s.C - 8);
    ResteReprisesLbl->setPixelSize(px);
    ResteReprisesLbl->setGeometry(
        boxX, reprisesBottom, s.R, qMin(D, qMax(0, RectangleSerieLbl->y() - reprisesBottom)));
}

void TMainFrm::ShowMatchEnd()
{
    const QString point = QLocale().decimalPoint();
    const QString text = MatchRules::endText(EtatMatch(), m_session->name(1), m_session->name(2),
        point.isEmpty() ? QLatin1Char('.') : point.at(0));
    // Read from the table like the board: the size of the board's names, as far as the window
    // has room for the longest line.
    const ScoreboardScale s
        = ScoreboardScale::compute(RectangleFondTab->width(), RectangleFondTab->height());
    QFont f = font();
    int px = qMax(MatchEndMinPixels, s.F);
    for (; px > MatchEndMinPixels; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, fm.horizontalAdvance(line));
        if (widest <= width() * 3 / 4
            && fm.lineSpacing() * (text.count(QLatin1Char('\n')) + 4) <= height() * 3 / 4)
            break;
    }
    ShowMessageBox(this, QMessageBox::Information, tr("Fin du match"), text, QMessageBox::Ok,
        QMessageBox::Ok, px);
}

void TMainFrm::btnMatchClick()
{
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("MatchDlg"));
    dlg.setWindowTitle(tr("Match"));
    auto* form = new QFormLayout(&dlg);
    auto* discipline = new QComboBox(&dlg);
    discipline->setObjectName(QStringLiteral("Discipline"));
    for (const Preset& p : presets)
        discipline->addItem(tr(p.name), QString::fromUtf8(p.name));
    discipline->addItem(tr("Personnalisé"), Personnalise);
    auto spin = [&dlg](const char* name, int value) {
        auto* b = new QSpinBox(&dlg);
        b->setObjectName(QLatin1String(name));
        b->setRange(0, 100000);
        b->setSpecialValueText(tr("aucune"));
        b->setValue(value);
        return b;
    };
    QSpinBox* d1 = spin("Distance1", Regles.Distance1);
    QSpinBox* d2 = spin("Distance2", Regles.Distance2);
    QSpinBox* max = spin("MaxReprises", Regles.MaxReprises);
    auto* egal = new QCheckBox(tr("Reprise d'égalisation"), &dlg);
    egal->setObjectName(QStringLiteral("Egalisation"));
    egal->setChecked(Regles.Egalisation);
    form->addRow(tr("Discipline :"), discipline);
    form->addRow(tr("Distance %1 :").arg(m_session->name(1)), d1);
    form->addRow(tr("Distance %1 :").arg(m_session->name(2)), d2);
    form->addRow(tr("Limite de reprises :"), max);
    form->addRow(egal);
    const int known = discipline->findData(Regles.Discipline);
    discipline->setCurrentIndex(known >= 0 ? known : discipline->count() - 1);
    // A preset fills its defaults; the scorer may still change every field.
    connect(discipline, &QComboBox::activated, &dlg, [=](int i) {
        if (i < 0 || i >= int(std::size(presets)))
            return;
        d1->setValue(presets[i].distance);
        d2->setValue(presets[i].distance);
        max->setValue(0);
        egal->setChecked(true);
    });
    form->addRow(OkCancelButtons(dlg));
    if (dlg.exec() != QDialog::Accepted)
        return;

    Regles.Discipline = discipline->currentData().toString();
    Regles.Distance1 = d1->value();
    Regles.Distance2 = d2->value();
    Regles.MaxReprises = max->value();
    Regles.Egalisation = egal->isChecked();
    ShowMatch();
    BoardChanged();
    UpdateScreenAwake(); // new rules may end the match, or reopen it
    guarded([this] { SaveSettings(); });
}

} // namespace scoring
