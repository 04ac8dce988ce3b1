#!/bin/bash
# Runs a printing test client against a private CUPS scheduler on a loopback
# port. The scheduler has its own configuration, spool and logs in a temporary
# directory, and one queue "vellotest" (the default destination) whose backend
# copies every job's document into a capture directory, so the client can read
# back the PDF the spooler delivered. Nothing of the system's own CUPS set-up
# is read or changed.
#
# A second queue "vellominus" (not the default) turns landscape pages the other
# way (*LandscapeOrientation: Minus90) and has margins of its own.
#
# Usage: run-cups-test.sh <client> [client arguments...]
# The client finds the captured documents in $VELLO_CUPS_CAPTURE_DIR and the
# queues' PPDs in $VELLO_CUPS_PPD and $VELLO_CUPS_MINUS90_PPD. It may stop the
# scheduler with SIGUSR1 and start it again with SIGUSR2 to
# $VELLO_CUPS_CONTROL_PID; $VELLO_CUPS_STATE_FILE then reads "stopped" or
# "running" (or "failed").
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <client> [arguments...]" >&2
    exit 2
fi
client=$1
shift

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ppd=$here/vellotest.ppd
queue=vellotest
minus_ppd=$here/vellominus90.ppd
minus_queue=vellominus
cupsd_bin=${CUPSD:-$(command -v cupsd || echo /usr/sbin/cupsd)}
system_serverbin=${CUPS_SYSTEM_SERVERBIN:-/usr/lib/cups}
loglevel=${VELLO_CUPS_LOGLEVEL:-warn}

for tool in "$cupsd_bin" lpstat lpadmin; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-cups-test: $tool not found (packages cups, cups-client)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vello-cups.XXXXXX")
cupsd_pid=
client_pid=
port=
failed=1

show_diagnostics() {
    echo "---- cupsd error_log ----" >&2
    cat "$work/log/error_log" >&2 2>/dev/null || echo "(none)" >&2
    echo "---- cupsd output ----" >&2
    cat "$work/log/cupsd.out" >&2 2>/dev/null || echo "(none)" >&2
    if [[ -n $port && -n $cupsd_pid ]] && kill -0 "$cupsd_pid" 2>/dev/null; then
        echo "---- lpstat -t ----" >&2
        timeout 10 lpstat -h "127.0.0.1:$port" -t >&2 2>&1 || true
        echo "---- jobs ----" >&2
        timeout 10 lpstat -h "127.0.0.1:$port" -W all -o >&2 2>&1 || true
    fi
    echo "---- captured ----" >&2
    ls -l "$work/capture" >&2 2>/dev/null || true
}

stop_cupsd() {
    [[ -n $cupsd_pid ]] || return 0
    if kill -0 "$cupsd_pid" 2>/dev/null; then
        kill -TERM "$cupsd_pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$cupsd_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$cupsd_pid" 2>/dev/null || true
    fi
    wait "$cupsd_pid" 2>/dev/null || true
    cupsd_pid=
}

cleanup() {
    local rc=$?
    set +e
    if [[ -n $client_pid ]] && kill -0 "$client_pid" 2>/dev/null; then
        kill -TERM "$client_pid" 2>/dev/null
        wait "$client_pid" 2>/dev/null
    fi
    if [[ $rc -ne 0 || $failed -ne 0 ]]; then
        show_diagnostics
    fi
    stop_cupsd
    if [[ -n ${VELLO_CUPS_KEEP:-} ]]; then
        echo "run-cups-test: kept $work" >&2
    else
        rm -rf "$work"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- the private tree ------------------------------------------------------
# The scheduler runs filters as user lp when started by root, so the tree must
# be traversable; the spool and temp directories get their own modes from cupsd.
chmod 0755 "$work"
mkdir -p "$work"/{conf/ppd,conf/ssl,state,cache,spool/tmp,log,bin/backend,capture,home,client}
chmod 0700 "$work/capture"

# ServerBin: the system's filters and helpers, plus our own backend.
for sub in filter daemon cgi-bin notifier monitor driver; do
    if [[ -e $system_serverbin/$sub ]]; then
        ln -s "$system_serverbin/$sub" "$work/bin/$sub"
    fi
done

# The backend writes each document under a temporary name and renames it,
# so a reader never sees half a file; the job's copies and options are
# written next to it first (job-N.options).
cat >"$work/bin/backend/capture" <<EOF
#!/bin/sh
if [ \$# -eq 0 ]; then
    echo 'direct capture "Vellomat" "Vellomat capture"'
    exit 0
fi
out='$work/capture'
part="\$out/.job-\$1.part"
if [ -n "\$6" ]; then
    cat "\$6" >"\$part" || exit 1
else
    cat >"\$part" || exit 1
fi
# What the job asked for, beside its document: copies, then the options.
printf 'copies=%s\noptions=%s\n' "\$4" "\$5" >"\$out/job-\$1.options" || exit 1
mv "\$part" "\$out/job-\$1.pdf" || exit 1
echo "INFO: captured job \$1" >&2
exit 0
EOF
# Mode 0700: cupsd runs a backend that only its owner may execute as root,
# which it needs to write into the root-only capture directory.
chmod 0700 "$work/bin/backend/capture"

if [[ $(id -u) -eq 0 ]]; then
    run_as=""
    system_group=root
else
    # Unprivileged, cupsd runs everything as the calling user.
    run_as="User $(id -un)
Group $(id -gn)"
    system_group=$(id -gn)
fi

cat >"$work/cups-files.conf" <<EOF
ServerRoot $work/conf
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/spool/tmp
ServerBin $work/bin
ServerKeychain $work/conf/ssl
CreateSelfSignedCerts no
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
FileDevice No
SystemGroup $system_group
$run_as
EOF

# A loopback port nobody listens on yet; cupsd may still lose a race for it,
# so starting is retried on another port.
pick_port() {
    local candidate
    for _ in $(seq 50); do
        candidate=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

write_cupsd_conf() {
    cat >"$work/cupsd.conf" <<EOF
LogLevel $loglevel
MaxLogSize 0
AccessLogLevel all
Listen 127.0.0.1:$port
ServerName 127.0.0.1
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultEncryption Never
DefaultShared No
PreserveJobHistory No
MaxJobTime 120
# Queues and their states are on disk at once, so a restart keeps them.
DirtyCleanInterval 0
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow 127.0.0.1
  </Limit>
</Policy>
EOF
}

# True once our cupsd answers on $port: lpstat -r only connects, so a real
# request follows, which must show in our own access log (not in that of
# some other scheduler that holds the port).
cupsd_answers() {
    [[ $(LC_ALL=C timeout 5 lpstat -h "127.0.0.1:$port" -r 2>/dev/null) == "scheduler is running" ]] \
        || return 1
    timeout 5 lpstat -h "127.0.0.1:$port" -d >/dev/null 2>&1 || true
    [[ -s $work/log/access_log ]]
}

start_cupsd() {
    write_cupsd_conf
    rm -f "$work/log/error_log" "$work/log/access_log"
    "$cupsd_bin" -t -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 || {
        echo "run-cups-test: cupsd rejects its configuration" >&2
        return 2
    }
    # cupsd stays in the foreground as our child; where setpriv can, it also
    # dies with this script if the script is killed outright.
    $parent_death "$cupsd_bin" -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" \
        >>"$work/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do
        if ! kill -0 "$cupsd_pid" 2>/dev/null; then
            wait "$cupsd_pid" 2>/dev/null || true
            cupsd_pid=
            return 1
        fi
        # cupsd that cannot listen keeps running without a socket.
        if grep -q "Unable to open listen socket" "$work/log/error_log" 2>/dev/null; then
            stop_cupsd
            return 1
        fi
        if cupsd_answers; then
            return 0
        fi
        sleep 0.1
    done
    stop_cupsd
    return 1
}

parent_death=
if setpriv --help 2>/dev/null | grep -q -- --pdeathsig; then
    parent_death="setpriv --pdeathsig TERM"
fi

started=0
for attempt in 1 2 3 4 5; do
    port=$(pick_port) || break
    if start_cupsd; then
        started=1
        break
    elif [[ $? -eq 2 ]]; then
        break
    fi
    echo "run-cups-test: cupsd did not start on port $port (attempt $attempt)" >&2
done
if [[ $started -ne 1 ]]; then
    echo "run-cups-test: could not start a private cupsd" >&2
    exit 1
fi
echo "run-cups-test: cupsd $cupsd_pid listens on 127.0.0.1:$port"

server=127.0.0.1:$port
# lpadmin warns that PPD files are deprecated; the queue still works.
if ! lpadmin -h "$server" -p "$queue" -E -v "capture:/" -P "$ppd" \
    -D "Vellomat test queue" -o printer-is-shared=false >"$work/log/lpadmin.out" 2>&1; then
    cat "$work/log/lpadmin.out" >&2
    echo "run-cups-test: lpadmin could not add $queue" >&2
    exit 1
fi
if ! lpadmin -h "$server" -p "$minus_queue" -E -v "capture:/" -P "$minus_ppd" \
    -D "Vellomat test queue, Minus90" -o printer-is-shared=false >>"$work/log/lpadmin.out" 2>&1; then
    cat "$work/log/lpadmin.out" >&2
    echo "run-cups-test: lpadmin could not add $minus_queue" >&2
    exit 1
fi
lpadmin -h "$server" -d "$queue"
if ! LC_ALL=C lpstat -h "$server" -a "$queue" | grep -q "accepting"; then
    echo "run-cups-test: queue $queue is not accepting jobs" >&2
    exit 1
fi

# The client sees only this scheduler: no user or system lpoptions, no
# client.conf, no destination chosen by environment.
unset PRINTER LPDEST CUPS_ENCRYPTION CUPS_USER
export CUPS_SERVER=$server
export CUPS_SERVERROOT=$work/client
export HOME=$work/home
export VELLO_CUPS_CAPTURE_DIR=$work/capture
export VELLO_CUPS_PPD=$ppd
export VELLO_CUPS_QUEUE=$queue
export VELLO_CUPS_MINUS90_PPD=$minus_ppd
export VELLO_CUPS_MINUS90_QUEUE=$minus_queue
export VELLO_CUPS_CONTROL_PID=$$
export VELLO_CUPS_STATE_FILE=$work/scheduler-state
echo running >"$work/scheduler-state"

# The client's control of the scheduler: stop it to see the program face a
# print service that does not answer, and start it again on the same port
# with the same queues.
interrupted=0
on_stop_request() {
    interrupted=1
    stop_cupsd
    echo stopped >"$work/scheduler-state"
}
on_start_request() {
    interrupted=1
    if start_cupsd; then
        echo running >"$work/scheduler-state"
    else
        echo failed >"$work/scheduler-state"
    fi
}
trap on_stop_request USR1
trap on_start_request USR2

# In the background so that a signal to this script is handled at once
# rather than after the client ends.
set +e
"$client" "$@" &
client_pid=$!
# A control signal ends wait early; the client is then still running.
while :; do
    interrupted=0
    wait "$client_pid"
    client_rc=$?
    [[ $interrupted -eq 1 ]] || break
done
client_pid=
set -e
if [[ $client_rc -eq 0 ]]; then
    failed=0
fi
exit "$client_rc"
