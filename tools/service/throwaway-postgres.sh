#!/usr/bin/env bash
# A throwaway PostgreSQL server on a loopback port, for the service's tests and benchmark.
#   throwaway-postgres.sh start DIR PORT   initdb in DIR (made or emptied), start it, print its URL
#   throwaway-postgres.sh stop DIR         stop it and remove DIR
# PostgreSQL refuses to run as root: as root the server runs as the unprivileged user "nobody"
# (override with LOOLEVELS_PG_USER), owning DIR. It takes a fresh random password.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?directory}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "throwaway-postgres: initdb not found (Debian package postgresql)" >&2; exit 3; }
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(runuser -u "${LOOLEVELS_PG_USER:-nobody}" --)
fi
case "$cmd" in
  start)
    port=${3:?port}
    mkdir -p "$dir"
    chmod 700 "$dir"
    [ ${#as[@]} -gt 0 ] && chown "${LOOLEVELS_PG_USER:-nobody}" "$dir"
    umask 077
    password=$(openssl rand -hex 16)
    printf '%s\n' "$password" | "${as[@]}" tee "$dir/password" >/dev/null
    "${as[@]}" "$bin/initdb" -D "$dir/data" -U loolevels --pwfile="$dir/password" --auth=scram-sha-256 \
      -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    "${as[@]}" mkdir -p "$dir/socket"
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir/socket -c max_connections=50" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "postgresql://loolevels:$password@127.0.0.1:$port/postgres"
    ;;
  stop)
    [ -d "$dir/data" ] && "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: throwaway-postgres.sh start DIR PORT | stop DIR" >&2
    exit 2
    ;;
esac
