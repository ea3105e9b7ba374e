#!/usr/bin/python3
"""veltaris-cli info side by side with a plain Python reader of the same archive.

    bench/peer_info.py vergleich [--pupils 2000] [--courses 150] [--runs 7] [--cli PATH]
    bench/peer_info.py lesen ARCHIV

"lesen" is the peer: it inflates every member of the archive (zipfile), decodes it (UTF-8
with or without its mark, else windows-1252), splits it into lines and each line into
fields at the separator of its header line, and prints the counts. "vergleich" makes a
sample archive with veltaris-cli, runs "veltaris-cli info" and the peer in turn
(interleaved, so the machine's moods fall on both alike), and prints the median wall times,
program start included, and their ratio against the target of 1.5x.
"""

import sys
import zipfile


def lesen(pfad):
    zeilen = felder = 0
    with zipfile.ZipFile(pfad) as archiv:
        for name in archiv.namelist():
            roh = archiv.read(name)
            try:
                text = roh.decode("utf-8-sig")
            except UnicodeDecodeError:
                text = roh.decode("cp1252")
            tabelle = text.splitlines()
            if not tabelle:
                continue
            kopf = tabelle[0]
            trenner = ";" if kopf.count(";") >= kopf.count(",") else ","
            for zeile in tabelle:
                if zeile:
                    zeilen += 1
                    felder += len(zeile.split(trenner))
    print(f"{zeilen} Zeilen, {felder} Felder")


def vergleich(a):
    import os
    import statistics
    import subprocess
    import tempfile
    import time

    with tempfile.TemporaryDirectory() as ordner:
        archiv = os.path.join(ordner, "Schule.velt")
        subprocess.run([a.cli, "sample", "--pupils", str(a.pupils), "--courses", str(a.courses),
                        archiv], check=True, capture_output=True)
        wer = {
            "Veltaris": [a.cli, "info", archiv],
            "Python": ["/usr/bin/python3", os.path.abspath(__file__), "lesen", archiv],
        }
        zeiten = {n: [] for n in wer}
        for _ in range(a.runs):
            for name, befehl in wer.items():
                anfang = time.perf_counter()
                subprocess.run(befehl, check=True, capture_output=True)
                zeiten[name].append(time.perf_counter() - anfang)
        print(f"info, {a.pupils} pupils / {a.courses} courses, median of {a.runs} runs")
        print(f"{'tool':10} {'wall ms':>8} {'min ms':>8} {'max ms':>8}")
        median = {}
        for name, liste in zeiten.items():
            median[name] = statistics.median(liste)
            print(f"{name:10} {median[name] * 1000:8.1f} {min(liste) * 1000:8.1f} "
                  f"{max(liste) * 1000:8.1f}")
        print(f"Veltaris / Python time: {median['Veltaris'] / median['Python']:.2f}x "
              f"(target <= 1.5x)")


def main():
    # The peer's own path imports nothing it does not need: its start counts.
    if len(sys.argv) == 3 and sys.argv[1] == "lesen":
        return lesen(sys.argv[2])
    import argparse
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    sub = p.add_subparsers(dest="befehl", required=True)
    v = sub.add_parser("vergleich")
    v.add_argument("--pupils", type=int, default=2000)
    v.add_argument("--courses", type=int, default=150)
    v.add_argument("--runs", type=int, default=7)
    v.add_argument("--cli", default="/tmp/build-rel/tools/veltaris-cli")
    d = sub.add_parser("lesen")
    d.add_argument("archiv")
    a = p.parse_args()
    if a.befehl == "lesen":
        return lesen(a.archiv)
    return vergleich(a)


if __name__ == "__main__":
    sys.exit(main())
