// Settings and local files of the main window: FeuilleMatch.ini, FeuilleMatch.bin and the
// archive FeuilleMatch.txt, all three next to each other in the data folder.
#include "FeuilleMain2.h"

#include "Archive.h"
#include "BoardWidgets.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "Settings.h"
#include "SheetBin.h"
#include "core/Clock.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace scoring {

namespace {

void warn(QWidget* parent, const QString& text)
{
    ShowMessageBox(parent, QMessageBox::Warning,
        QCoreApplication::translate("scoring::TMainFrm", "Avertissement"), text);
}

} // namespace

void TMainFrm::LoadSettings()
{
    const Settings s = Settings::load(ChangeFileExt(BackupBin, QStringLiteral(".ini")));
    setKeyPlus(s.KeyPlus);
    setKeyMoins(s.KeyMoins);
    setKeyOK(s.KeyOK);
    setKeyChrono(s.KeyChrono);
    Nom1Lbl->setText(s.joueur1);
    Nom2Lbl->setText(s.joueur2);
    setChrono1(s.Chrono1);
    setChrono2(s.Chrono2);
    EditHost->setText(s.host);
    EditPort->setText(s.port);
    // Only the buttons' state: start-up applies the mode afterwards.
    btnClock->setChecked(s.InChrono == 1);
    btnClockSum->setChecked(s.InChrono == 2);
    EcranPublic = s.Ecran;
    EditDiffusionPort->setText(QString::number(s.DiffusionPort));
    EditDiffusionAdresse->setText(s.DiffusionAdresse);
    Regles = s.Match;
    ShowMatch();
    setKeyExtension(s.KeyExtension);
    Decompte = s.Decompte;
    Alerte = s.Alerte;
    Extensions = s.Extensions;
    ExtensionsLeft1 = Extensions;
    ExtensionsLeft2 = Extensions;
    ApplyCountdown();
    GarderEcran = s.EcranAllume;
    UpdateScreenAwake();
}

void TMainFrm::SaveSettings()
{
    Settings s;
    s.KeyPlus = fKeyPlus;
    s.KeyMoins = fKeyMoins;
    s.KeyOK = fKeyOK;
    s.KeyChrono = fKeyChrono;
    s.joueur1 = Nom1Lbl->text();
    s.joueur2 = Nom2Lbl->text();
    s.Chrono1 = Chrono1();
    s.Chrono2 = Chrono2();
    s.host = EditHost->text();
    s.port = EditPort->text();
    s.InChrono = btnClock->isChecked() ? 1 : btnClockSum->isChecked() ? 2 : 0;
    s.Ecran = EcranPublic;
    const uint port = EditDiffusionPort->text().trimmed().toUInt();
    s.DiffusionPort = port <= 65535 ? quint16(port) : 0;
    const QString address = EditDiffusionAdresse->text().trimmed();
    s.DiffusionAdresse = address.isEmpty() ? Settings::DefaultDiffusionAdresse : address;
    s.Match = Regles;
    s.KeyExtension = fKeyExtension;
    s.Decompte = Decompte;
    s.Alerte = Alerte;
    s.Extensions = Extensions;
    s.EcranAllume = GarderEcran;
    s.save(ChangeFileExt(BackupBin, QStringLiteral(".ini")));
}

void TMainFrm::LoadSheet()
{
    Feuille.clear();
    if (QFileInfo::exists(BackupBin)) {
        try {
            SheetState state = SheetBin::loadState(BackupBin);
            bool emptied = false;
            if (state.archiving) {
                // Killed during a new match: the archive's size says whether it was written.
                const QFileInfo archive(ChangeFileExt(BackupBin, QStringLiteral(".txt")));
                const qint64 size = archive.exists() ? archive.size() : -1;
                if (size != state.archiveSizeBefore) {
                    qCWarning(core::lcFiles).noquote()
                        << "the sheet was being archived when the program stopped; archive"
                        << archive.filePath() << "holds it: a new sheet is started";
                    state.rows.clear();
                    emptied = true;
                }
            }
            Feuille.load(std::move(state.rows));
            // Names and times written since the settings file last was (a crash) come back.
            if (state.hasPlayers && !state.settingsCurrent) {
                Nom1Lbl->setText(state.name1);
                Nom2Lbl->setText(state.name2);
                setChrono1(state.chrono1);
                setChrono2(state.chrono2);
            }
            if (emptied) {
                setChrono1(0);
                setChrono2(0);
            } else {
                // Extensions already used stay used, whatever the count per match now is.
                ExtensionsLeft1 = qMax(0, Extensions - state.extensionsUsed1);
                ExtensionsLeft2 = qMax(0, Extensions - state.extensionsUsed2);
                ShowExtensions();
            }
        } catch (const core::FileError& unreadable) {
            // Never write a fresh sheet over one we could not read: put it aside first.
            SyncGrid();
            QString aside;
            try {
                aside = SheetBin::keepAside(BackupBin);
            } catch (const core::FileError& e) {
                throw core::FileError(unreadable.message() + QStringLiteral("\r\n") + e.message());
            }
            qCWarning(core::lcFiles).noquote()
                << "unreadable sheet file put aside as" << aside << "-" << unreadable.message();
            warn(this,
                unreadable.message() + tr("\r\nIl a été mis de côté sous le nom :\r\n") + aside
                    + tr("\r\nUne nouvelle feuille est commencée."));
        }
    }
    SyncGrid();
}

void TMainFrm::SaveSheet(bool settingsCurrent, std::optional<qint64> archiveSizeBefore)
{
    SheetState state;
    state.rows = Feuille.rows();
    state.hasPlayers = true;
    state.name1 = Nom1Lbl->text();
    state.name2 = Nom2Lbl->text();
    state.chrono1 = Chrono1();
    state.chrono2 = Chrono2();
    state.settingsCurrent = settingsCurrent;
    state.archiving = archiveSizeBefore.has_value();
    state.archiveSizeBefore = archiveSizeBefore.value_or(-1);
    state.extensionsUsed1 = qMax(0, Extensions - ExtensionsLeft1);
    state.extensionsUsed2 = qMax(0, Extensions - ExtensionsLeft2);
    SheetBin::save(state, BackupBin);
}

void TMainFrm::ArchiveSheet()
{
    const Archive::Result r = Archive::appendSheet(ChangeFileExt(BackupBin, QStringLiteral(".txt")),
        Nom1Lbl->text(), Nom2Lbl->text(), SheetDateTimeText(core::clock().localNow()), Feuille,
        SheetRules(Regles));
    SyncGrid();
    if (!r.warning.isEmpty())
        warn(this, r.warning);
}

} // namespace scoring
