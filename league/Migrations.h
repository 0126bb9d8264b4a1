#pragma once

#include <QList>
#include <QStringList>

namespace league {

// One step of the schema. Statements are written once for both databases: "{id}" stands for the
// dialect's auto-numbered primary key.
struct Migration
{
    int version;
    QStringList statements;
};

// Every step, in order; a new one is appended, an applied one is never edited.
const QList<Migration>& Migrations();

} // namespace league
