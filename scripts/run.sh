#!/usr/bin/env bash
# Builds the client and starts it. Installs what the build needs first.
#
#   bash scripts/run.sh                      the local PBX, logged in as alice
#   bash scripts/run.sh bruno                the local PBX, another ready-made user
#   bash scripts/run.sh u=host[:port] n=user p=password    a real PBX instead
#
# With the local PBX (tools/vesto-pbx), it is built and started in the
# background unless one already listens on its port, and it keeps running
# for further users; the script prints how to stop it. Its data folder is
# $XDG_DATA_HOME/vesto-local/pbx (~/.local/share by default). Each
# ready-made user's client keeps its settings and logs in
# $XDG_DATA_HOME/vesto-local/clients/<user>, where its TLS settings trust
# the local PBX's issuer; the certificate checks stay on.
# Further client arguments (new, call=..., tel:...) are passed on.
# VESTO_PBX_PORT and VESTO_PBX_WEB_PORT change the local PBX's ports
# (7778, 8443); VESTO_JOBS the number of build jobs. On the usual port 7778
# the client names the PBX by its host alone ("u=127.0.0.1"), so its login
# profile and its web command address are the host's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VESTO_BUILD_DIR:-build}
jobs=${VESTO_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

for argument in "$@"; do
    case "$argument" in
    u=*)
        # A real PBX: the arguments go to the client as they are.
        cmake --build "$build" --parallel "$jobs" --target vesto
        exec "$build/src/vesto" "$@"
        ;;
    esac
done

cmake --build "$build" --parallel "$jobs" --target vesto vesto-pbx

user=alice
password=
passed=()
for argument in "$@"; do
    case "$argument" in
    new | logout | exit | activate) passed+=("$argument") ;;
    p=*) password=${argument#p=} ;;
    n=*) user=${argument#n=} ;;
    *=* | *:*) passed+=("$argument") ;;
    *) user=$argument ;;
    esac
done
# The ready-made users' passwords are their names followed by "-pass".
password=${password:-$user-pass}

base=${XDG_DATA_HOME:-$HOME/.local/share}/vesto-local
pbxdata=$base/pbx
port=${VESTO_PBX_PORT:-7778}
webport=${VESTO_PBX_WEB_PORT:-8443}
mkdir -p "$base"

listens() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

if listens; then
    if [ ! -f "$pbxdata/pbx-issuer.pem" ]; then
        echo "run.sh: another program listens on 127.0.0.1:$port; choose a port with VESTO_PBX_PORT" >&2
        exit 1
    fi
    echo "run.sh: using the local PBX that listens on 127.0.0.1:$port"
else
    setsid "$build/bin/vesto-pbx" --data "$pbxdata" --port "$port" --web-port "$webport" \
        >"$base/pbx.out" 2>&1 </dev/null &
    pid=$!
    echo "$pid" >"$base/pbx.pid"
    for _ in $(seq 1 600); do
        grep -q '^listening' "$base/pbx.out" && break
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$base/pbx.out" >&2
            echo "run.sh: the local PBX did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    if ! grep -q '^listening' "$base/pbx.out"; then
        echo "run.sh: the local PBX did not report that it listens (see $base/pbx.out)" >&2
        exit 1
    fi
    echo "run.sh: local PBX started: $(head -n 1 "$base/pbx.out")"
    echo "run.sh: it keeps running for further users; stop it with: kill $pid"
fi

# The client of this user trusts the local PBX's issuer.
client=$base/clients/$user
settings=$client/config/Corvale/vesto.conf
mkdir -p "$(dirname "$settings")" "$client/data"
if ! grep -q '^extraRootCertificatesFile=' "$settings" 2>/dev/null; then
    printf '\n[Tls]\nextraRootCertificatesFile=%s\nissuerOrganization=Corvale\n' \
        "$pbxdata/pbx-issuer.pem" >>"$settings"
fi

if ! grep -q '^webCommandPort=' "$settings" 2>/dev/null; then
    printf '\n[Network]\nwebCommandPort=%s\n' "$webport" >>"$settings"
fi
server=127.0.0.1
[ "$port" = 7778 ] || server=127.0.0.1:$port

echo "run.sh: starting the client as $user (settings and logs in $client); Ctrl+C quits"
exec env XDG_CONFIG_HOME="$client/config" XDG_DATA_HOME="$client/data" \
    "$build/src/vesto" "n=$user" "p=$password" "u=$server" ${passed[@]+"${passed[@]}"}
