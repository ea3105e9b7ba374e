#!/usr/bin/env python3
"""Prints the shipped templates from an archive with veltaris-cli and checks every
course's count and mean, the grade counts, the warnings and the pupil blocks against
figures computed here from the archive's own tables, without the program's reader.

Usage: berichtszahlen.py VELTARIS-CLI ARCHIV ARBEITSORDNER
"""
import collections
import re
import subprocess
import sys
import zipfile

NOTEN = ["1+", "1", "1-", "2+", "2", "2-", "3+", "3", "3-", "4+", "4", "4-", "5+", "5", "5-", "6"]
PUNKTE = {note: 15 - i for i, note in enumerate(NOTEN)}


def fail(msg):
    sys.exit("FEHLER: " + msg)


def text(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252")


def table(data):
    lines = [l for l in text(data).splitlines() if l.strip()]
    head = [f.strip('"') for f in lines[0].split(";")]
    return [dict(zip(head, (f.strip('"') for f in l.split(";")))) for l in lines[1:]]


def tables(path):
    with zipfile.ZipFile(path) as z:
        result = {}
        for name in z.namelist():
            for suffix in ("_Header", "_SchuelerFaecher", "_Schueler", "_Index", ""):
                if name.endswith(suffix + ".txt"):
                    result[suffix.lstrip("_") or "Kurse"] = table(z.read(name))
                    break
        return result


def kursart_allg(kursart):
    prefix = kursart[:2].upper()
    if prefix in ("LK", "GK"):
        return prefix
    return "GK" if prefix == "AB" else kursart


def pdf_text(cli, work, template, archive, *options):
    pdf = f"{work}/{template}.pdf"
    subprocess.run([cli, "report", "--template", template, *options, archive, pdf], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout


def expected(t):
    """Per course: name, pupils (in id-list order) with their choice; per pupil the shown choices."""
    pupils = t["Schueler"]
    by_id = {}
    for p in pupils:
        by_id.setdefault(p["IdNr"], p)
    person = lambda r: (r["Name"], r["Vorname"], r["GebDat"], r["Geschlecht"])
    choices = collections.defaultdict(list)
    for row in t["SchuelerFaecher"]:
        choices[person(row)].append(row)
    members = collections.defaultdict(list)
    for row in t["Index"]:
        members[row["Index"]].append(row["IdNr"])

    courses = t["Kurse"]
    label = lambda c: c["Bezeichnung"] if c["Bezeichnung"] != c["Gruppe"] else f'{c["Fach"]} {c["Kursart"]}'
    shared = collections.Counter(label(c).casefold() for c in courses)
    result = {}
    for c in courses:
        name = label(c) + (f' ({c["Gruppe"]})' if shared[label(c).casefold()] > 1 else "")
        if name in result:
            fail(f"zwei Kurse heißen {name}; die Prüfung kennt nur Gruppen als Unterschied")
        seen, rows = set(), []
        for pid in members[c["Id"]]:
            p = by_id.get(pid)
            if p is None or id(p) in seen:
                continue
            seen.add(id(p))
            choice = next((r for r in choices[person(p)] if r["Fachkrz"] == c["Fach"]), None)
            rows.append((p, choice))
        result[name] = rows

    shown = []
    for p in pupils:
        n = 0
        for choice in choices[person(p)]:
            allg = kursart_allg(choice["Kursart"])
            if any(k["Fach"] == choice["Fachkrz"] and k["Kursart"] == allg
                   and p["IdNr"] in members[k["Id"]] for k in courses):
                n += 1
        if n:
            shown.append((f'{p["Name"]}, {p["Vorname"]}', p["GebDat"], p["Klasse"], n))
    return result, shown


def mean(rows):
    points = [PUNKTE[c["Note"]] for _, c in rows if c and c["Note"] in PUNKTE]
    return "--" if not points else ("%.2f" % (sum(points) / len(points))).replace(".", ",")


def check_kursliste(printed, courses):
    found = {}
    name = None
    for line in printed.splitlines():
        if m := re.match(r"^Kurs (.+) – ", line):
            name = m.group(1)
        elif m := re.search(r"Notenmittel des Kurses: (\S+)\s+Anzahl Schüler:\s+(\d+)", line):
            if name in found:
                fail(f"Kursliste: {name} zweimal abgeschlossen")
            found[name] = (m.group(1), int(m.group(2)))
    want = {n: (mean(rows), len(rows)) for n, rows in courses.items()}
    if found != want:
        diff = {n: (found.get(n), want.get(n)) for n in set(found) | set(want) if found.get(n) != want.get(n)}
        fail(f"Kursliste weicht ab (gedruckt, erwartet): {sorted(diff.items())[:5]}")


def check_notenspiegel(printed, courses):
    found = collections.defaultdict(dict)
    name = None
    for line in printed.splitlines():
        if m := re.match(r"^Kurs (.+)$", line.strip()):
            name = m.group(1)
        elif name and (m := re.match(r"^(\S+(?: Note)?)\s+(\d+)$", line.strip())):
            if int(m.group(2)):
                found[name][m.group(1)] = int(m.group(2))
    want = {}
    for n, rows in courses.items():
        counts = collections.Counter()
        for _, c in rows:
            if c:
                note = c["Note"].strip()
                counts[str(PUNKTE[note]) if note in PUNKTE else (note or "ohne Note")] += 1
        want[n] = dict(counts)
    if dict(found) != want:
        diff = [n for n in set(found) | set(want) if found.get(n) != want.get(n)]
        fail(f"Notenspiegel weicht ab bei {sorted(diff)[:5]}")


def check_mahnungen(printed, courses):
    found = collections.Counter()
    for line in printed.splitlines():
        fields = re.split(r"\s{2,}", line.strip())
        if len(fields) >= 3 and fields[0] in courses:
            found[(fields[0], fields[1])] += 1
    want = collections.Counter((n, f'{p["Name"]}, {p["Vorname"]}') for n, rows in courses.items()
                               for p, c in rows if c and c["Mahnung"] == "1")
    if found != want:
        fail(f"Mahnungen weichen ab: gedruckt {sum(found.values())}, erwartet {sum(want.values())}")


def check_mahnbrief(printed, courses):
    """One page per warning: the pupil, the course and the final grade of that choice."""
    found = collections.Counter()
    for page in printed.split("\f"):
        if "Gefährdung der Versetzung" not in page:
            continue
        lines = [l.strip() for l in page.splitlines()]
        start = next(i for i, l in enumerate(lines) if l.startswith("An die Erziehungsberechtigten"))
        name = re.split(r"\s{2,}", lines[start + 1])[0]
        kurs = re.search(r"^\s*Kurs:\s+(.+), \S+$", page, re.M).group(1)
        note = re.search(r"^\s*Zeugnisnote:\s+(.*?) \(", page, re.M).group(1)
        found[(kurs, name, note)] += 1
    want = collections.Counter((n, f'{p["Vorname"]} {p["Name"]}', c["Note"].strip())
                               for n, rows in courses.items() for p, c in rows
                               if c and c["Mahnung"] == "1")
    if found != want:
        fail(f"Mahnbrief weicht ab: gedruckt {sorted(found.items())[:4]}, erwartet {sorted(want.items())[:4]}")
    if printed.count("\f") - printed.endswith("\f") + 1 != sum(want.values()) and want:
        fail(f"Mahnbrief: {printed.count(chr(12))} Seiten für {sum(want.values())} Mahnungen")


def check_schuelerliste(printed, shown):
    blocks = []
    for page in printed.split("\f"):
        first = True
        for line in page.splitlines():
            if m := re.match(r"^(\S.*?)\s{2,}geb\. (\S*)\s+(?:(\S+)\s+)?Jahrgang \S*$", line):
                head = (m.group(1), m.group(2), m.group(3) or "")
                # The header printed again at the top of a page continues its block; a pupil
                # of the same name, birthday and class would be the same pupil.
                if not (first and blocks and blocks[-1][0] == head):
                    blocks.append([head, 0])
                first = False
            elif blocks and re.match(r"^\S+\s+\S+\s+\S+", line) and not line.startswith(("Fach ", "Gedruckt", "Schülerliste")):
                blocks[-1][1] += 1
    found = collections.Counter((*h, n) for h, n in blocks)
    want = collections.Counter(shown)
    if found != want:
        fail(f"Schülerliste: {sum(found.values())} Blöcke gedruckt, {sum(want.values())} erwartet; "
             f"abweichend z. B. {list((found - want).items())[:3]} / {list((want - found).items())[:3]}")


def main():
    cli, archive, work = sys.argv[1:4]
    courses, shown = expected(tables(archive))
    check_kursliste(pdf_text(cli, work, "Kursliste", archive), courses)
    # One course by its name, told apart from others of its label where there are such.
    one = max(courses, key=lambda n: (" (" in n, n))
    check_kursliste(pdf_text(cli, work, "Kursliste", archive, "--kurs", one), {one: courses[one]})
    check_notenspiegel(pdf_text(cli, work, "Notenspiegel", archive), courses)
    check_mahnungen(pdf_text(cli, work, "Mahnungen", archive), courses)
    check_mahnbrief(pdf_text(cli, work, "Mahnbrief", archive), courses)
    check_schuelerliste(pdf_text(cli, work, "Schuelerliste", archive), shown)
    print(f"{archive}: {len(courses)} Kurse, {len(shown)} Schüler wie in den Tabellen")


main()
