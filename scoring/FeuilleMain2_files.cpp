// Settings and local files of the main window: FeuilleMatch.ini, FeuilleMatch.bin and the
// archive FeuilleMatch.txt, all three next to each other in the data folder.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "MessageBox.h"
#include "core/Clock.h"
#include "model/Archive.h"
#include "model/DataFiles.h"
#include "model/Settings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace scoring {

namespace {

// The title is translated in the main window's context, like the window's own tr() texts.
void warn(QWidget* parent, const QString& text)
{
    ShowMessageBox(parent, QMessageBox::Warning,
        QCoreApplication::translate("scoring::TMainFrm", "Avertissement"), text);
}

} // namespace

// Pushes the session's settings into the key bindings, the tools-page fields and the board, then
// ends by refreshing the match, countdown and screen-awake display from the loaded state.
void TMainFrm::LoadSettings()
{
    const Settings& s = m_session->settings();
    setKeyPlus(s.KeyPlus);
    setKeyMoins(s.KeyMoins);
    setKeyOK(s.KeyOK);
    setKeyChrono(s.KeyChrono);
    ShowNames();
    Chrono1Lbl->setText(TSerie::msToStrMs(Chrono1()));
    Chrono2Lbl->setText(TSerie::msToStrMs(Chrono2()));
    EditHost->setText(s.host);
    EditPort->setText(s.port);
    // Only the buttons' state: start-up applies the mode afterwards.
    btnClock->setChecked(s.InChrono == 1);
    btnClockSum->setChecked(s.InChrono == 2);
    EditDiffusionPort->setText(QString::number(s.DiffusionPort));
    EditDiffusionAdresse->setText(s.DiffusionAdresse);
    ShowMatch();
    setKeyExtension(s.KeyExtension);
    ApplyCountdown();
    UpdateScreenAwake();
}

// Only copies the page's values into the session's settings; SaveSettings is what writes them out.
void TMainFrm::StoreSettings()
{
    Settings& s = m_session->settings();
    s.KeyPlus = fKeyPlus;
    s.KeyMoins = fKeyMoins;
    s.KeyOK = fKeyOK;
    s.KeyChrono = fKeyChrono;
    s.host = EditHost->text();
    s.port = EditPort->text();
    // 1 for the clock button, 2 for the sum button, 0 for neither; the clock button wins if both
    // are checked.
    s.InChrono = btnClock->isChecked() ? 1 : btnClockSum->isChecked() ? 2 : 0;
    const uint port = EditDiffusionPort->text().trimmed().toUInt();
    // A text that is not a number, or one out of range such as 70000, stores port 0; " 8080 "
    // stores 8080.
    s.DiffusionPort = port <= 65535 ? quint16(port) : 0;
    const QString address = EditDiffusionAdresse->text().trimmed();
    // A blank field falls back to the default address.
    s.DiffusionAdresse = address.isEmpty() ? Settings::DefaultDiffusionAdresse : address;
    s.KeyExtension = fKeyExtension;
}

void TMainFrm::SaveSettings()
{
    // Store first, so the file gets what the tools page shows.
    StoreSettings();
    m_session->saveSettings();
}

void TMainFrm::ShowOpenMessages()
{
    // Errors met while opening are shown before the warnings.
    for (const QString& e : m_session->openErrors())
        ShowError(e);
    for (const QString& w : m_session->openWarnings())
        warn(this, w);
}

void TMainFrm::ArchiveSheet()
{
    const Archive::Result r
        = Archive::appendSheet(m_session->archivePath(), m_session->name(1), m_session->name(2),
            SheetDateTimeText(core::clock().localNow()), Feuille, SheetRules(Regles));
    // The grid is resynced whether or not the append warned.
    SyncGrid();
    if (!r.warning.isEmpty())
        warn(this, r.warning);
}

} // namespace scoring
