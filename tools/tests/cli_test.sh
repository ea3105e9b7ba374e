#!/usr/bin/env bash
# End-to-end check of veltaris-cli: sample, info --json and resave agree on what an archive
# holds, the sample is reproducible and plausible, report prints a PDF, and failing commands exit 1 with a
# German message and leave no output file behind.
set -euo pipefail

cli=$1 # or the emulator and the program
formulare=$(cd "$(dirname "$0")/../../resources/Formulare" && pwd)
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'umount "$work/knapp" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# The Windows build names its emulator before the program: one command stands for both.
windows=
if [ $# -gt 1 ]; then
  windows=1
  { printf '#!/bin/sh\nexec'; printf " '%s'" "$@"; printf ' "$@"\n'; } >"$work/veltaris-cli"
  chmod +x "$work/veltaris-cli"
  cli=$work/veltaris-cli
fi

fail() {
    echo "FEHLER: $*" >&2
    exit 1
}

# --- sample, info and resave agree -------------------------------------------------------
"$cli" sample --pupils 90 --courses 20 --seed 7 a.velt >/dev/null
"$cli" sample --courses 20 --seed 7 --pupils 90 b.velt >/dev/null
"$cli" sample --pupils 90 --courses 20 --seed 8 c.velt >/dev/null
"$cli" info --json a.velt >a.json
"$cli" resave a.velt kopie.velt >/dev/null
"$cli" info --json kopie.velt >kopie.json

CLI="$cli" python3 - <<'EOF'
import json, os, subprocess, sys, zipfile

def fail(msg):
    sys.exit("FEHLER: " + msg)

def members(path):
    with zipfile.ZipFile(path) as z:
        return {n: z.read(n).decode("utf-8-sig") for n in z.namelist()}

def table(text):
    lines = [l for l in text.split("\r\n") if l]
    sep = ";" if ";" in lines[0] else ","
    head = [f.strip('"') for f in lines[0].split(sep)]
    return [dict(zip(head, (f.strip('"') for f in l.split(sep)))) for l in lines[1:]]

a, kopie = json.load(open("a.json")), json.load(open("kopie.json"))
counts = ("pupils", "courses", "choices", "memberships", "unmatchedChoices")
if [a[k] for k in counts[:2]] != [90, 20]:
    fail(f"info zählt {a['pupils']} Schüler und {a['courses']} Kurse statt 90 und 20")
if a["choices"] != a["memberships"] or a["unmatchedChoices"] != 0:
    fail(f"Kurswahlen und Kursmitgliedschaften passen nicht zusammen: {a}")
if a["encoding"] != "UTF-8" or not isinstance(a["header"]["Mahnung"], bool):
    fail(f"Kodierung oder Kopfdaten falsch: {a}")
if {k: kopie[k] for k in counts} != {k: a[k] for k in counts} or kopie["header"] != a["header"]:
    fail(f"resave hat den Inhalt verändert: {a} / {kopie}")

# The password travels in the archive but never into the summary.
arch = members("a.velt")
passwort = table(arch["a_Header.txt"])[0]["LehrerPasswort"]
if not passwort or passwort in open("a.json").read() or "LehrerPasswort" in a["header"]:
    fail("info zeigt das Lehrerpasswort")
if sorted(members("kopie.velt")) != sorted(n.replace("a", "kopie", 1) for n in arch):
    fail(f"Tabellennamen folgen nicht der Zieldatei: {sorted(members('kopie.velt'))}")

# Same arguments give the same content, another seed does not.
strip = lambda m: {n[1:]: t for n, t in m.items()}
if strip(arch) != strip(members("b.velt")):
    fail("gleiche Argumente ergeben verschiedene Inhalte")
if strip(arch) == strip(members("c.velt")):
    fail("ein anderer Seed ergibt denselben Inhalt")

# The grade book is plausible.
schueler = table(arch["a_Schueler.txt"])
keys = [(s["Name"], s["Vorname"], s["GebDat"], s["Geschlecht"]) for s in schueler]
if len(set(keys)) != len(keys):
    fail("zwei Schüler gleichen sich in Name, Vorname, Geburtsdatum und Geschlecht")
deficits = 0
for w in table(arch["a_SchuelerFaecher.txt"]):
    f1, f2, u1, u2 = (int(w[k]) for k in ("Fehl1", "Fehl2", "uFehl1", "uFehl2"))
    if u1 > f1 or u2 > f2 or int(w["FehlStd"]) != f1 + f2 or int(w["UFehlStd"]) != u1 + u2:
        fail(f"Fehlstunden passen nicht zusammen: {w}")
    if w["Note"] in ("4-", "5+", "5", "5-", "6"):
        deficits += 1
        if w["Mahnung"] != "1":
            fail(f"Defizit ohne Mahnung: {w}")
if deficits == 0:
    fail("die Beispieldatei enthält kein Defizit")

# A UTF-16 archive is reported as such and stays UTF-16 when saved again.
with zipfile.ZipFile("u16.velt", "w") as z:
    for name, text in arch.items():
        z.writestr(name.replace("a", "u16", 1), ("\ufeff" + text).encode("utf-16-le"))
def info(path):
    return json.loads(subprocess.run([os.environ["CLI"], "info", "--json", path],
                                     check=True, capture_output=True).stdout)
u16 = info("u16.velt")
if u16["encoding"] != "UTF-16LE" or {k: u16[k] for k in counts} != {k: a[k] for k in counts}:
    fail(f"UTF-16LE-Archiv falsch gelesen: {u16}")
subprocess.run([os.environ["CLI"], "resave", "u16.velt", "u16neu.velt"], check=True,
               capture_output=True)
with zipfile.ZipFile("u16neu.velt") as z:
    if not all(z.read(n).startswith(b"\xff\xfe") for n in z.namelist()):
        fail("resave hat die Kodierung UTF-16LE nicht beibehalten")

# An archive another program wrote: bare values, a partial grade the book cannot hold and a
# note. Info names both, and resave gives every record and the note back as they were.
fremd = {}
for name, text in arch.items():
    head, *body = text.split("\r\n")
    body = [line.replace('"', "") for line in body]
    fremd[name.replace("a", "fremd", 1)] = "\r\n".join([head] + body)
wahl = fremd["fremd_SchuelerFaecher.txt"].split("\r\n")
felder = wahl[1].split(";")
felder[7] = "999"
wahl[1] = ";".join(felder)
fremd["fremd_SchuelerFaecher.txt"] = "\r\n".join(wahl)
fremd["Hinweise.txt"] = "Bitte bis Freitag eintragen.\n"
with zipfile.ZipFile("fremd.velt", "w") as z:
    for name, text in fremd.items():
        z.writestr(name, ("\ufeff" + text).encode())
hinweise = " ".join(info("fremd.velt")["warnings"])
if "1 Wert außerhalb des gültigen Bereichs" not in hinweise or "Kl1 „999“" not in hinweise \
        or "1 weitere Datei" not in hinweise:
    fail(f"info nennt nicht, was die Datei anders hat: {hinweise}")
subprocess.run([os.environ["CLI"], "resave", "fremd.velt", "fremd2.velt"], check=True,
               capture_output=True)
zurueck = {n.replace("fremd2", "fremd", 1): t for n, t in members("fremd2.velt").items()}
if zurueck != fremd:
    fail("resave hat Sätze einer fremden Datei verändert: " +
         ", ".join(n for n in fremd if zurueck.get(n) != fremd[n]))
EOF

# --- report: a shipped template by name, the grades as notes -----------------------------
"$cli" report --template Kursliste --noten a.velt kursliste.pdf >report.txt
grep -q "„kursliste.pdf“ geschrieben" report.txt || fail "report meldet nichts: $(cat report.txt)"
[ -s kursliste.pdf ] || fail "report hat keine PDF-Datei geschrieben"
pdftotext -layout kursliste.pdf kursliste.txt
grep -q "Notenmittel des Kurses" kursliste.txt || fail "Kursliste ohne Notenmittel"
grep -q "Seite 1 von [0-9]" kursliste.txt || fail "Kursliste ohne Seitenzahl"

# --- every printed figure as the archive's tables give it ----------------------------------
# The shipped example and a school with courses that share a designation and pupils that
# share a name; the check reads the tables itself.
mkdir zahlen
python3 "$tests/berichtszahlen.py" "$cli" "$tests/../../examples/Beispiel.velt" zahlen >/dev/null
"$cli" sample --pupils 300 --courses 25 zahlen/schule.velt >/dev/null
python3 "$tests/berichtszahlen.py" "$cli" zahlen/schule.velt zahlen >/dev/null
rm -r zahlen

# --- failures ------------------------------------------------------------------------------
echo "kein Archiv" >kaputt.velt
python3 - <<'EOF'
import zipfile
with zipfile.ZipFile("ohnekopf.velt", "w") as z:
    z.writestr("ohnekopf_Header.txt", "Kopf\r\n1\r\n")
EOF
check_failure() {
    local what=$1 expected=$2 output=$3
    shift 3
    local status=0
    "$cli" "$@" >out.txt 2>err.txt || status=$?
    [ "$status" -eq 1 ] || fail "$what: Rückgabewert $status statt 1"
    grep -q "$expected" err.txt || fail "$what: Meldung „$expected“ fehlt: $(cat err.txt)"
    [ ! -s out.txt ] || fail "$what: Ausgabe auf stdout: $(cat out.txt)"
    [ -z "$output" ] || [ ! -e "$output" ] || fail "$what: $output wurde angelegt"
}
check_failure "info auf Nicht-ZIP" "kein ZIP-Archiv" "" info --json kaputt.velt
check_failure "Tabelle ohne Trennzeichen" "keine lesbare Kopfzeile" "" info ohnekopf.velt
check_failure "resave von Nicht-ZIP" "kein ZIP-Archiv" neu.velt resave kaputt.velt neu.velt
check_failure "resave in fehlenden Ordner" "kann nicht gespeichert werden" fehlt/neu.velt \
    resave a.velt fehlt/neu.velt
check_failure "sample mit falscher Zahl" "Ungültiger Wert" neu.velt sample --pupils x neu.velt
sed 's/{Name}/{Gibtsnicht}/' "$formulare/Kursliste.rtn" >falsch.rtn
check_failure "report mit unbekanntem Feld" "Gibtsnicht" falsch.pdf \
    report --template falsch.rtn a.velt falsch.pdf
check_failure "report ohne Vorlage" "nicht gefunden" neu.pdf report --template Fehlt a.velt neu.pdf
check_failure "unbekannter Befehl" "Aufruf:" "" loeschen a.velt
cp a.velt selbst.velt
check_failure "report über die Notendatei" "würde überschrieben" "" \
    report --template Kursliste selbst.velt ./selbst.velt
cmp -s a.velt selbst.velt || fail "report hat die Notendatei überschrieben"
# Windows has no pipes among files, and opens no folder as a file.
if [ -z "$windows" ]; then
  mkfifo rohr
  check_failure "resave auf eine Pipe" "keine gewöhnliche Datei" "" resave a.velt rohr
  check_failure "report mit einer Pipe als Vorlage" "keine gewöhnliche Datei" neu.pdf \
    report --template rohr a.velt neu.pdf
  [ -p rohr ] || fail "resave hat die Pipe ersetzt"
  rm rohr
fi
ordner_meldung="keine gewöhnliche Datei"
[ -z "$windows" ] || ordner_meldung="ein Ordner"
mkdir Formularordner
check_failure "report mit einem Ordner als Vorlage" "$ordner_meldung" neu.pdf \
  report --template Formularordner a.velt neu.pdf
rmdir Formularordner
# --- archives other programs wrote come back byte for byte --------------------------------
# windows-1252 tables under a plain-ASCII header (a teacher called Schmidt), once with CR LF
# and once with LF and nothing quoted.
python3 - <<'PY'
import zipfile
header = (b"Signatur;DateiVersion;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;LehrerName;"
          b"LehrerPasswort;LehrerVorname;LehrerAmtsBez;LehrerGeschlecht;AnzahlAbschnitte;"
          b"Mahnung\r\n4711;0;Q1;Q1;20261;SCH;Schmidt;;Eva;StR;w;2;0\r\n")
schueler = (b"IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;GebDat;SchulNr;"
            b"DB_IdNr;Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe\r\n"
            b"1;2;3;Q1;Q1a;B\xe4cker;J\xfcrgen;0;03.02.2008;0;11;;;;0;;;\r\n")
wahlen = (b"Name;Vorname;GebDat;Geschlecht;Fachkrz;Kursart;Note;Kl1;Kl2;KLG;SoMi1;SoMi2;SomiG;"
          b"Fehl1;Fehl2;uFehl1;uFehl2;FehlStd;UFehlStd;Facharbeit;Facharbeitsthema;Kurs;Mahnung"
          b"\r\nB\xe4cker;J\xfcrgen;03.02.2008;3;D;GK;3;;;;;;;;;;;0;0;;;;0\r\n")
tabellen = {"_Header.txt": header, "_Schueler.txt": schueler, "_SchuelerFaecher.txt": wahlen,
            "_Index.txt": b"Index;IdNr;Fix;TerminNr\r\n1;1;0;0\r\n",
            ".txt": b"Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\r\n1;D;GK;Q1;D-GK1;SCH\r\n"}
for basis, ende in (("ansi", b"\r\n"), ("lf", b"\n")):
    with zipfile.ZipFile(basis + ".velt", "w", zipfile.ZIP_DEFLATED) as z:
        for suffix, data in tabellen.items():
            z.writestr(basis + suffix, data.replace(b"\r\n", ende))
PY
mkdir wieder
for datei in ansi lf; do
    "$cli" resave $datei.velt wieder/$datei.velt >/dev/null
    python3 -c '
import sys, zipfile
a, b = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2])
for n in a.namelist():
    if a.read(n) != b.read(n):
        sys.exit("FEHLER: " + n + " kam verändert zurück")
' $datei.velt wieder/$datei.velt
done
rm -r wieder

# A disk with room for the start of the archive only: the system takes a part of the write
# and refuses the rest. Needs root for the tmpfs. Not under Wine, whose WriteFile fails on a
# full disk without naming an error (Windows says ERROR_DISK_FULL).
mkdir knapp
if [ -z "$windows" ] && [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=1m tmpfs knapp 2>/dev/null; then
    "$cli" sample --pupils 3000 --courses 60 --seed 1 gross.velt >/dev/null
    "$cli" sample --pupils 3000 --courses 60 --seed 2 knapp/Kurs.velt >/dev/null
    cp knapp/Kurs.velt vorher.velt
    frei=$(df -B1 --output=avail knapp | tail -1)
    dd if=/dev/zero of=knapp/Fueller bs=4096 count=$(((frei - 40960) / 4096)) status=none
    check_failure "resave auf einen fast vollen Datenträger" "Der Datenträger ist voll." "" \
        resave gross.velt knapp/Kurs.velt
    cmp -s vorher.velt knapp/Kurs.velt || fail "resave hat die bisherige Datei verändert"
    [ "$(ls -A knapp | tr '\n' ' ')" = "Fueller Kurs.velt " ] ||
        fail "resave hat Reste hinterlassen: $(ls -A knapp)"
    umount knapp
    rm gross.velt vorher.velt
else
    echo "fast voller Datenträger übersprungen: kein tmpfs einzuhängen" >&2
fi
rmdir knapp
[ -z "$(ls -A | grep -v -E '^(a|b|c|kopie|kaputt|ohnekopf|u16|u16neu|fremd|fremd2|selbst|ansi|lf)\.velt$|^kursliste\.pdf$|^veltaris-cli$|\.(json|txt|rtn)$')" ] ||
    fail "übrig gebliebene Dateien: $(ls -A)"
echo "ok"
