#include "CrewdOptions.h"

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

QString CrewdOptions::usage()
{
    return QStringLiteral(
        "Usage: tockly-crewd [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
        "                    [--trust-proxy] [--rate-limit N] [--create-limit N] [--threads N]\n"
        "                    [--request-timeout SECONDS] [--client-connections N]\n"
        "                    [--db-connections N]\n"
        "\n"
        "tockly-crewd keeps the crews of Tockly: who is in which crew and their daily totals,\n"
        "served as a small JSON API and the crews' invitation pages. Put it behind a TLS reverse\n"
        "proxy; it speaks plain HTTP. The schema is created and migrated at start.\n"
        "\n"
        "Options:\n"
        "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8787; port 0 = any)\n"
        "  --db sqlite:PATH       SQLite file (default $XDG_DATA_HOME/tockly-crewd/crewd.sqlite)\n"
        "  --db postgresql://USER[:PASSWORD]@HOST[:PORT]/NAME[?sslmode=...]\n"
        "                         PostgreSQL, for several instances behind one load balancer\n"
        "  --trust-proxy          take the client address from X-Forwarded-For\n"
        "  --rate-limit N         requests per minute per client address (default 120, 0 = off)\n"
        "  --create-limit N       new crews per hour per client address (default 20, 0 = off)\n"
        "  --threads N            requests served at once (default 96)\n"
        "  --request-timeout SECONDS\n"
        "                         a request must arrive whole within this time of its first\n"
        "                         byte (default 10)\n"
        "  --client-connections N connections one client address may hold open (default 16,\n"
        "                         0 = no cap; not applied with --trust-proxy)\n"
        "  --db-connections N     PostgreSQL connections (default 4)\n"
        "  --help                 print this help and exit\n"
        "  --version              print the version and exit\n"
        "\n"
        "Environment:\n"
        "  PGPASSWORD             the PostgreSQL password, when the URL has none\n"
        "\n"
        "See tockly-crewd(8).\n");
}

std::optional<CrewdOptions> CrewdOptions::parse(const QStringList &args, QString *error, bool *help)
{
    CrewdOptions o;
    *help = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--help" || arg == u"-h") {
            *help = true;
            return o;
        }
        if (arg == u"--version") {
            o.version = true;
            return o;
        }
        if (arg == u"--trust-proxy") {
            o.limits.trustProxy = true;
            continue;
        }
        static const QStringList withValue{u"--listen"_s,          u"--db"_s,
                                           u"--rate-limit"_s,      u"--create-limit"_s,
                                           u"--threads"_s,         u"--db-connections"_s,
                                           u"--request-timeout"_s, u"--client-connections"_s};
        if (!withValue.contains(arg)) {
            *error = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(arg);
            return std::nullopt;
        }
        const QString &value = args[++i];
        int n = 0;
        bool ok = true;
        if (arg == u"--listen") {
            ok = hostAndPort(value, &o.host, &o.port);
        } else if (arg == u"--db") {
            auto db = Database::parse(value, error);
            if (!db)
                return std::nullopt;
            o.database = *db;
        } else if (arg == u"--rate-limit") {
            ok = number(value, 0, 100000000, &n);
            o.limits.requestsPerMinute = n;
        } else if (arg == u"--create-limit") {
            ok = number(value, 0, 100000000, &n);
            o.limits.createsPerHour = n;
        } else if (arg == u"--threads") {
            ok = number(value, 1, 4096, &o.threads);
        } else if (arg == u"--request-timeout") {
            ok = number(value, 1, 3600, &o.requestSeconds);
        } else if (arg == u"--client-connections") {
            ok = number(value, 0, 1000000, &o.clientConnections);
        } else {
            ok = number(value, 1, 256, &o.connections);
        }
        if (!ok) {
            *error = QStringLiteral("bad value for %1: %2").arg(arg, value);
            return std::nullopt;
        }
    }
    return o;
}
