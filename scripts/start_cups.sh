#!/usr/bin/env bash
# Starts a CUPS scheduler of our own for the printing tests, apart from any the machine runs:
# its configuration, spool and socket live under $ZINTAR_CUPS_DIR (default /tmp/zintar-cups),
# and it has one queue, ZintarPDF, through the cups-pdf backend, which writes each job as a
# PDF file where its configuration says (Debian's: the folder PDF in the home of the user
# who printed).
# Prints the lines to put into the environment of the tests:
#   CUPS_SERVER=<socket> ZINTAR_CUPS_QUEUE=ZintarPDF ZINTAR_CUPS_OUT=<where the PDFs go>
# Needs root and the Debian packages cups and printer-driver-cups-pdf. Exits non-zero, with
# the reason on standard error, when the scheduler cannot be started; the CUPS test then skips.
set -euo pipefail
dir=${ZINTAR_CUPS_DIR:-/tmp/zintar-cups}
queue=ZintarPDF
sock=$dir/cups.sock
if [[ $(id -u) -ne 0 ]]; then echo "start_cups: needs root" >&2; exit 1; fi
for f in /usr/sbin/cupsd /usr/lib/cups/backend/cups-pdf /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd; do
  [[ -e $f ]] || { echo "start_cups: $f missing (packages cups, printer-driver-cups-pdf)" >&2; exit 1; }
done
# A scheduler this script started before is stopped first.
if [[ -f $dir/cupsd.pid ]] && kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
  kill "$(cat "$dir/cupsd.pid")" || true
  sleep 0.5
fi
rm -rf "$dir"
mkdir -p "$dir"/{spool/tmp,cache,state,log,ppd}
chmod 1777 "$dir/spool/tmp"
cat > "$dir/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
CONF
setsid /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
for _ in $(seq 1 50); do
  [[ -S $sock ]] && CUPS_SERVER=$sock lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
CUPS_SERVER=$sock lpstat -r >/dev/null 2>&1 || { echo "start_cups: the scheduler did not start (see $dir/log/error_log)" >&2; exit 1; }
CUPS_SERVER=$sock lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
CUPS_SERVER=$sock cupsenable "$queue"
CUPS_SERVER=$sock cupsaccept "$queue"
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
out=${out:-\${HOME\}/PDF}
out=${out//\$\{HOME\}/$HOME}
echo "CUPS_SERVER=$sock ZINTAR_CUPS_QUEUE=$queue ZINTAR_CUPS_OUT=$out"
