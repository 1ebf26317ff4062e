// SPDX-FileCopyrightText: 2026 The Tockly developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Where the crews are kept: a SQLite file (the default, one instance) or a PostgreSQL database
// (shared by several instances behind one load balancer).
struct Database {
    enum class Engine { sqlite, postgresql };

    Engine engine = Engine::sqlite;
    QString path; // SQLite file
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString name;
    QString options; // libpq options such as sslmode, as "key=value;key=value"

    // "sqlite:PATH" or "postgresql://user:password@host:port/name?sslmode=require"; absent, with
    // the reason in error, for anything else.
    static std::optional<Database> parse(const QString &text, QString *error);
    // $XDG_DATA_HOME/tockly-crewd/crewd.sqlite
    static Database defaultSqlite();

    // For logs: never shows the password.
    QString description() const;

    // Opens a connection for the calling thread under connectionName, with the settings the
    // service relies on (for SQLite: WAL, synchronous=NORMAL, busy timeout, foreign keys).
    std::optional<QSqlDatabase> open(const QString &connectionName, QString *error) const;
};
