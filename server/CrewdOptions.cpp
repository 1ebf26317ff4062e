// SPDX-FileCopyrightText: 2026 The Tockly developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CrewdOptions.h"
#include "ParseArguments.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool number(const QString &text, int low, int high, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *out = v;
    return true;
}

// "127.0.0.1:8787", "[::1]:8787" or "localhost:8787".
bool hostAndPort(const QString &text, QString *host, int *port)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString h = text.left(colon);
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    if (h.isEmpty() || !number(text.mid(colon + 1), 0, 65535, port))
        return false;
    *host = h;
    return true;
}

} // namespace

std::optional<CrewdOptions> CrewdOptions::parse(QCommandLineParser &parser, const QStringList &args,
                                                QString *error)
{
    parser.setApplicationDescription(
        u"tockly-crewd keeps the crews of Tockly: who is in which crew and their daily totals,\n"
        "served as a small JSON API and the crews' invitation pages. Put it behind a TLS reverse\n"
        "proxy; it speaks plain HTTP. The schema is created and migrated at start. PGPASSWORD is\n"
        "the PostgreSQL password when the URL has none. See tockly-crewd(8)."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listen(
        u"listen"_s, u"Address to serve on (default 127.0.0.1:8787; port 0 = any)."_s,
        u"HOST:PORT"_s);
    const QCommandLineOption db(
        u"db"_s,
        u"sqlite:PATH, an SQLite file (default $XDG_DATA_HOME/tockly-crewd/crewd.sqlite), or "
        "postgresql://USER[:PASSWORD]@HOST[:PORT]/NAME[?sslmode=...], for several instances "
        "behind one load balancer."_s,
        u"URL"_s);
    const QCommandLineOption trustProxy(u"trust-proxy"_s,
                                        u"Take the client address from X-Forwarded-For."_s);
    const QCommandLineOption rateLimit(
        u"rate-limit"_s, u"Requests per minute per client address (default 120, 0 = off)."_s,
        u"N"_s);
    const QCommandLineOption createLimit(
        u"create-limit"_s, u"New crews per hour per client address (default 20, 0 = off)."_s,
        u"N"_s);
    const QCommandLineOption threads(u"threads"_s, u"Requests served at once (default 96)."_s,
                                     u"N"_s);
    const QCommandLineOption requestTimeout(
        u"request-timeout"_s,
        u"A request must arrive whole within this time of its first byte (default 10)."_s,
        u"SECONDS"_s);
    const QCommandLineOption clientConnections(
        u"client-connections"_s,
        u"Connections one client address may hold open (default 16, 0 = no cap; not applied "
        "with --trust-proxy)."_s,
        u"N"_s);
    const QCommandLineOption dbConnections(u"db-connections"_s,
                                           u"PostgreSQL connections (default 4)."_s, u"N"_s);
    parser.addOptions({listen, db, trustProxy, rateLimit, createLimit, threads, requestTimeout,
                       clientConnections, dbConnections});
    if (*error = parseArguments(parser, args, 0); !error->isEmpty())
        return std::nullopt;

    CrewdOptions o;
    o.limits.trustProxy = parser.isSet(trustProxy);
    // A number in [low, high] for an option given, else the default as it stands.
    const auto read = [&](const QCommandLineOption &option, int low, int high, auto *out) {
        if (!parser.isSet(option))
            return true;
        int v = 0;
        if (!number(parser.value(option), low, high, &v)) {
            *error = u"bad value for --%1: %2"_s.arg(option.names().first(), parser.value(option));
            return false;
        }
        *out = v;
        return true;
    };
    if (!read(rateLimit, 0, 100000000, &o.limits.requestsPerMinute) ||
        !read(createLimit, 0, 100000000, &o.limits.createsPerHour) ||
        !read(threads, 1, 4096, &o.threads) || !read(requestTimeout, 1, 3600, &o.requestSeconds) ||
        !read(clientConnections, 0, 1000000, &o.clientConnections) ||
        !read(dbConnections, 1, 256, &o.connections))
        return std::nullopt;
    if (parser.isSet(listen) && !hostAndPort(parser.value(listen), &o.host, &o.port)) {
        *error = u"bad value for --listen: %1"_s.arg(parser.value(listen));
        return std::nullopt;
    }
    if (parser.isSet(db)) {
        auto database = Database::parse(parser.value(db), error);
        if (!database)
            return std::nullopt;
        o.database = *database;
    }
    return o;
}
