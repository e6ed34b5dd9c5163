#!/bin/sh
# make demo: a small database file in a scratch folder, made, filled and read
# back with vrkdb.
set -e
bin="$(cd "$1/bin" && pwd)"
demo="$(mktemp -d /tmp/vrk-demo-XXXXXX)"
cd "$demo"
echo "Scratch folder: $demo"
echo
echo "\$ vrkdb create LPU_MT.TPS VERSIA --layout VERSIA"
"$bin/vrkdb" create LPU_MT.TPS VERSIA --layout VERSIA
echo "\$ vrkdb create LPU_MT.TPS AA1L --layout AA1L"
"$bin/vrkdb" create LPU_MT.TPS AA1L --layout AA1L
echo '{"NAME":"1.82"}' | "$bin/vrkdb" load LPU_MT.TPS VERSIA
cat > licences.jsonl <<'JSON'
{"ID":"ЛПУ-0001","LIZENS":"ЛО-77-01-000123","RNB":"77-01","DATLIC":80000,"DATENDLIC":81826,"ORG":"Росздравнадзор","VID":"медицинская"}
{"ID":"ЛПУ-0002","LIZENS":"ЛО-69-01-000456","RNB":"69-01","DATLIC":79500,"DATENDLIC":81326,"ORG":"Росздравнадзор","VID":"фармацевтическая"}
{"ID":"лпу-0001","LIZENS":"ЛО-77-01-000124","RNB":"77-01","DATLIC":80100,"ORG":"Департамент здравоохранения"}
JSON
echo "\$ vrkdb load LPU_MT.TPS AA1L < licences.jsonl"
"$bin/vrkdb" load LPU_MT.TPS AA1L < licences.jsonl
echo
echo "\$ vrkdb tables LPU_MT.TPS"
"$bin/vrkdb" tables LPU_MT.TPS
echo
echo "\$ vrkdb schema LPU_MT.TPS AA1L"
"$bin/vrkdb" schema LPU_MT.TPS AA1L
echo
echo "\$ vrkdb dump LPU_MT.TPS AA1L --key KID      (key order: letter case ignored)"
"$bin/vrkdb" dump LPU_MT.TPS AA1L --key KID
echo
echo "\$ vrkdb dump LPU_MT.TPS AA1L --format csv"
"$bin/vrkdb" dump LPU_MT.TPS AA1L --format csv
