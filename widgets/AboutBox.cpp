/*
 * Builds the "À propos" box on the stack and runs it modally, returning once it closes; plain text
 * keeps the description from being read as markup.
 */
#include "AboutBox.h"

#include "core/About.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

void ShowAboutBox(QWidget* parent, const QString& description)
{
    QMessageBox box(QMessageBox::Information, core::AboutTitle(), core::AboutText(description),
        QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AProposBox"));
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

} // namespace widgets
