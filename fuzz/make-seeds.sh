#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora in fuzz/corpus/<target>/ from the example files
# and from small inputs written here; uses the velconv of build/ for the databases.
# Run it again after a format change and commit what it writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
velconv="$root/build/bin/velconv"
jconv95="$root/build/bin/jconv95"
corpus="$root/fuzz/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"/{DatabaseFuzz,CsvImportFuzz,UsersDatFuzz,RegistryFuzz,SettingsFuzz,KeywordFuzz,JFileReaderFuzz,SqliteImportFuzz,RegistrationFuzz,ExportWritersFuzz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Databases: the example (every field type) and ones built on its fields.
cp "$root/examples/contacts.pdb" "$corpus/DatabaseFuzz/contacts.pdb"
printf 'Name,Age,Colour,Member,Joined,Meets,Id,Notes\r\nZed,1,Blue,0,12/31/1999,11:59 pm,9,x\r\n' >"$work/one.csv"
"$velconv" --console import "$work/one.csv" "$corpus/DatabaseFuzz/one-record.pdb" \
  --existing "$root/examples/contacts.pdb" --overwrite >/dev/null 2>&1
printf 'A,B,C\r\n1,2,3\r\n"x\r\ny",,z\r\n' >"$work/text.csv"
"$velconv" --console import "$work/text.csv" "$corpus/DatabaseFuzz/all-text.pdb" --overwrite >/dev/null 2>&1
printf 'Name\r\n' >"$work/none.csv"
"$velconv" --console import "$work/none.csv" "$corpus/DatabaseFuzz/no-records.pdb" --overwrite >/dev/null 2>&1
# The typed writers take the same databases.
cp "$corpus"/DatabaseFuzz/*.pdb "$corpus/ExportWritersFuzz/"

# SQLite files as the export writes them, in small pages so that a seed stays within
# the fuzzer's input size: the example and a database without records.
for db in contacts no-records; do
  "$velconv" --console export "$corpus/DatabaseFuzz/$db.pdb" "$work/$db.sqlite" --overwrite >/dev/null 2>&1
  sqlite3 "$work/$db.sqlite" "PRAGMA page_size = 512; VACUUM;"
  cp "$work/$db.sqlite" "$corpus/SqliteImportFuzz/$db.sqlite"
done

# CSV files: the first byte picks separator, field names, formats and an existing
# database (see CsvImportFuzz.cpp).
{ printf '\x02'; cat "$root/examples/contacts.csv"; } >"$corpus/CsvImportFuzz/contacts-text"
{ printf '\x82'; cat "$root/examples/contacts.csv"; } >"$corpus/CsvImportFuzz/contacts-existing"
printf '\x83Name;Age;Colour;Member;Joined;Meets;Id;Notes\r\nAnn;5;Red;1;14.03.98;09.30;1;"a;b"\r\n' \
  >"$corpus/CsvImportFuzz/semicolons-existing"
printf '\x00a,"b""c",d\r\n,,\r\n"open' >"$corpus/CsvImportFuzz/no-names-quotes"

# users.dat: three users, markers in the tail, an entry without a marker.
printf '\x03EEEEEEEEEEEE\x39\x30\x00\x00\x07Smith J\x06SmithJ\x00\x55\x80\x01\x01\x80\x42\x01\x80' \
  >"$corpus/UsersDatFuzz/three-users"
printf '\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xab\xcd\x05Jones\x06JonesK\x01\x01\x80' \
  >>"$corpus/UsersDatFuzz/three-users"
printf '\xff\xff\x00\x00\x05Brown\x05Brown\x00' >>"$corpus/UsersDatFuzz/three-users"
printf '\x00' >"$corpus/UsersDatFuzz/no-users"

# Registry files: the text form and the UTF-16 form of the same keys.
cat >"$corpus/RegistryFuzz/desktop.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Palm Computing\Pilot Desktop\Core]
"Path"="/home/smith/Palm"
"Quote"="say \"hi\" \\ there"

[HKEY_CURRENT_USER\Software\Palm Computing\Pilot Desktop\HotSync Manager]
"Install12345"=dword:00000001
@="default"

[-HKEY_CURRENT_USER\Software\Old]
REG
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.csv]\r\n@="Excel.CSV"\r\n"Bin"=hex:01,02\r\n' |
  iconv -f UTF-8 -t UTF-16 >"$corpus/RegistryFuzz/utf16.reg"
# A line of unknown form that ends in a backslash: it stays one line, as written.
printf '=hex \\' >"$corpus/RegistryFuzz/backslash-line.reg"

# VX.INI: every key the program keeps.
printf '[VX]\r\nCSV SEPARATOR=;\r\nDATE FORMAT=2\r\nTIME FORMAT=4\r\nINPUT PDB=/d/a.pdb\r\nINSTALL USER=1\r\n' \
  >"$corpus/SettingsFuzz/vx.ini"
printf 'OUTPUT CSV=/d/a.csv\r\nUSE QUOTES=TRUE\r\nFIELD NAMES=FALSE\r\nINPUT CSV=/d/b.csv\r\nOUTPUT PDB=/d/b.pdb\r\n' \
  >>"$corpus/SettingsFuzz/vx.ini"
printf 'DATABASE NAME=Addr\r\nHAS NAMES=TRUE\r\nUSE PDB FILE INFO=FALSE\r\nUSE PDB DATABASENAME=TRUE\r\nVIEW PDB=/d/c.pdb\r\n' \
  >>"$corpus/SettingsFuzz/vx.ini"

# Keyword command lines, one argument a line.
printf 'command:tocsv\ncsv:fieldnames\ncsv:placequotes\ncsv:overwrite\ncsv:infile:{/d/a b.pdb}\ncsv:outfile:{/d/a.csv}' \
  >"$corpus/KeywordFuzz/tocsv"
printf 'command:topdb\npdb:infile:{/d/a.csv}\npdb:outfile:{/d/a.pdb}\npdb:dbname:{Addr}\npdb:autoinstall:{1}\npdb:useexisting:{/d/e.pdb}\npdb:fieldnames\npdb:overwrite' \
  >"$corpus/KeywordFuzz/topdb"
printf '/d/one.pdb' >"$corpus/KeywordFuzz/view"
# JFile databases, built by jconv95 from CSV and information files: a 2.x one with a
# popup list, a date field and a password; a 4.x one with hidden, auto-increment and
# checkbox fields, a default and a calculation constant; that one again as 5.x (its
# signature and flags changed in place); and an empty 2.x one.
printf 'Name,Colour,Born\r\nAnn,Red,1999-05-01\r\n"two\r\nlines",,\r\n"say ""hi""",Blue,x\r\n' >"$work/fruit.csv"
printf 'version=2\r\nfield.2.type=popup\r\nfield.2.popup=Red\r\nfield.2.popup=\\x07\r\nfield.2.popup=Blue\r\nfield.3.type=date\r\nsort1=-2\r\npassword=pw\r\n' \
  >"$work/fruit.ifo"
"$jconv95" 1 "$work/fruit.csv" "$corpus/JFileReaderFuzz/fruit-2x.pdb" Fruit "$work/fruit.ifo" 2>/dev/null
printf 'Title,Count,Done,Price\r\nDune,7,1,9.5\r\n,8,0,\r\n' >"$work/books.csv"
printf 'version=4\r\nfield.1.type=string+hidden\r\nfield.1.width=-40\r\nfield.2.type=autoincrement\r\nfield.2.extra=9\r\nfield.2.extra2=1\r\nfield.3.type=boolean\r\nfield.3.default=0\r\nfield.4.type=float\r\nflags=0x0021\r\ngroup=calv1d\r\ngroup.item=5\r\n' \
  >"$work/books.ifo"
"$jconv95" 1 "$work/books.csv" "$corpus/JFileReaderFuzz/books-4x.pdb" Books "$work/books.ifo" 2>/dev/null
cp "$corpus/JFileReaderFuzz/books-4x.pdb" "$corpus/JFileReaderFuzz/books-5x.pdb"
printf '\x08\x01' | dd of="$corpus/JFileReaderFuzz/books-5x.pdb" bs=1 seek=34 conv=notrunc status=none
printf 'JfD5JFi5' | dd of="$corpus/JFileReaderFuzz/books-5x.pdb" bs=1 seek=60 conv=notrunc status=none
printf 'Only\r\n' >"$work/empty.csv"
"$jconv95" 1 "$work/empty.csv" "$corpus/JFileReaderFuzz/empty-2x.pdb" Empty 2>/dev/null
# A text for the editor: Windows-1252 letters, the euro sign, every kind of line end.
mkdir -p "$corpus/EditorFileFuzz"
printf 'first line\r\nsecond \xe9\x80 line\nthird\rlast' >"$corpus/EditorFileFuzz/mixed-line-ends.txt"
# The user's configuration files under the file-manager entries (see RegistrationFuzz.cpp):
# a flags byte, then uca.xml, mimeapps.list, the registry file and the system's uca.xml
# apart by "\n--8<--\n". A DOCTYPE, a namespace, character references and an element
# written open and closed; a list with a byte-order mark; comments and a value of
# unknown form in the registry; the same files read-only, missing, or linked.
cut='\n--8<--\n'
uca='<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE actions>\n<actions xmlns="http://example.org/uca">\n<!-- mine -->\n<action>\n\t<name>Open Terminal Here</name>\n\t<submenu></submenu>\n\t<unique-id>1-1</unique-id>\n\t<command>printf a&#13;b &amp;&amp; exo-open %%f</command>\n\t<patterns>*</patterns>\n\t<directories/>\n</action>\n</actions>\n'
mimeapps='\xef\xbb\xbf[Added Associations]\r\ntext/plain=a.desktop;\r\n\r\n[Default Applications]\r\napplication/vnd.palm = b.desktop;\r\n# mine\r\ntext/html=c.desktop;'
registry='REGEDIT4\r\n; kept by hand\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings]\r\n"Odd"=str(2):"x"\r\n"ConvPath"="/d"\r\n'
system='<actions><action><unique-id>sys-1</unique-id><name>Find</name></action></actions>'
printf "\x00$uca$cut$mimeapps$cut$registry$cut$system" >"$corpus/RegistrationFuzz/user-files"
printf "\x18$uca$cut$mimeapps$cut$registry$cut$system" >"$corpus/RegistrationFuzz/read-only"
printf "\x23$uca$cut$mimeapps$cut$registry$cut$system" >"$corpus/RegistrationFuzz/system-start-own-script"
printf "\x24$uca$cut$mimeapps$cut$registry$cut$system" >"$corpus/RegistrationFuzz/links"
printf "\x00<actions>\n\t<action><unique-id>ferrovo-make-pilot-doc</unique-id></action>\n</actions>$cut[Default Applications]\napplication/x-pilot-doc=ferrovo-install.desktop;$cut$cut" \
  >"$corpus/RegistrationFuzz/ours-already"
echo "Seeds written to $corpus" >&2
