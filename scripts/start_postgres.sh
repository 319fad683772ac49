#!/usr/bin/env bash
# Starts the local PostgreSQL cluster of the Debian packages and makes the role and the
# database the ODBC tests use (as root; run by .ci/run before the tests). The tests reach it
# at 127.0.0.1:5432 as role zintar (password zintar) in database zintar_test; they skip their
# PostgreSQL cases, saying why, when it cannot be reached.
set -euo pipefail
if ! command -v pg_ctlcluster >/dev/null; then
  echo "start_postgres: PostgreSQL is not installed" >&2
  exit 1
fi
pg_ctlcluster 15 main status >/dev/null 2>&1 || pg_ctlcluster 15 main start
for _ in $(seq 1 30); do
  su postgres -c "psql -qAt -c 'select 1'" >/dev/null 2>&1 && break
  sleep 0.5
done
su postgres -c "psql -qAt" <<'SQL'
DO $$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zintar') THEN
    CREATE ROLE zintar LOGIN PASSWORD 'zintar';
  END IF;
END $$;
SQL
if ! su postgres -c "psql -qAt -c \"select 1 from pg_database where datname='zintar_test'\"" | grep -q 1; then
  su postgres -c "createdb -O zintar -E UTF8 -T template0 zintar_test"
fi
echo "start_postgres: zintar_test ready on 127.0.0.1:5432"
