"""Writes the XML-format books that the workbook tests read: one made by openpyxl, the others by hand
to show what other programs write (prefixed namespaces, inline and rich strings, cached formula
results, cells without references, parts in unusual places) and what hostile files hold."""
import datetime
import sys
import zipfile
from pathlib import Path

import openpyxl
from openpyxl.styles import Alignment, Border, Color, PatternFill, Side
from openpyxl.workbook.defined_name import DefinedName

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def openpyxl_book():
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    data["A1"] = "Name"
    data["B1"] = "Price"
    data["A2"] = "Tea"
    data["B2"] = 3.5
    data["B2"].number_format = "0.00"
    data["A3"] = "Rice & \"Beans\" <1kg>"
    data["B3"] = -0.25
    data["B3"].number_format = "0.00%"
    data["C2"] = True
    data["C3"] = datetime.datetime(2024, 1, 31, 13, 5, 9)
    data["C3"].number_format = "dd/mm/yyyy hh:mm:ss"
    data["D2"] = 12.5
    data["D2"].number_format = '0.0 "kg"'
    data["D3"] = datetime.time(13, 5, 9)
    data["D3"].number_format = "[h]:mm:ss"
    data["E2"] = "Grüße 中文 🎉"
    data.merge_cells("A10:C11")
    data["A10"] = "merged"
    data["F1"].fill = PatternFill("solid", fgColor="FFFF0000")
    data["F2"].fill = PatternFill("solid", fgColor=Color(theme=4, tint=0.3999755851924192))
    data["F3"].fill = PatternFill("solid", fgColor=Color(indexed=13))
    data["F1"].border = Border(left=Side("thin", color="FF00FF00"), right=Side("double"),
                               top=Side("dashDot"), bottom=Side("hair", color=Color(indexed=64)))
    data["F2"].alignment = Alignment(horizontal="center", vertical="top")
    data["F3"].alignment = Alignment(horizontal="right", vertical="center")
    book.create_sheet("Hidden").sheet_state = "hidden"
    book.create_sheet("Secret").sheet_state = "veryHidden"
    book["Hidden"]["B2"] = "hidden text"
    book.create_sheet("It's here")["A1"] = 1
    book.defined_names.append(DefinedName("Prices", attr_text="Data!$A$1:$B$3"))
    book.defined_names.append(DefinedName("Quoted", attr_text="'It''s here'!$A$1"))
    book.defined_names.append(DefinedName("Local", localSheetId=0, attr_text="Data!$C$2:$D$3"))
    book.defined_names.append(DefinedName("Two", attr_text="Data!$A$1,Data!$C$3"))
    book.defined_names.append(DefinedName("Constant", attr_text="0.5"))
    book.save(out / "openpyxl.xlsx")

    mac = openpyxl.Workbook()
    mac.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    mac.active["A1"] = datetime.date(2024, 1, 31)
    mac.active["A1"].number_format = "yyyy-mm-dd"
    mac.save(out / "mac1904.xlsx")


RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def package(path, parts, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def content_types(main_type="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"):
    return ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
            'content-types"><Default Extension="xml" ContentType="application/xml"/><Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            f'<Override PartName="/book/main.xml" ContentType="{main_type}"/></Types>')


def handmade_book():
    """Parts in unusual places, every element prefixed, and the string forms other programs use."""
    workbook = (f'<?xml version="1.0" encoding="UTF-8"?><x:workbook xmlns:x="{MAIN}" xmlns:r="{RELS}">'
                '<x:workbookPr date1904="false"/><x:sheets>'
                '<x:sheet name="First" sheetId="7" r:id="rIdA"/><x:sheet name="Second" sheetId="3" r:id="rIdB"/>'
                '</x:sheets><x:definedNames><x:definedName name="Whole">Second!$B:$C</x:definedName>'
                '<x:definedName name="_xlnm.Print_Area" localSheetId="0">First!$A$1:$C$4</x:definedName>'
                '</x:definedNames></x:workbook>')
    workbook_rels = (f'<?xml version="1.0"?><Relationships xmlns="{PKG}">'
                     f'<Relationship Id="rIdB" Type="{RELS}/worksheet" Target="/sheets/two.xml"/>'
                     f'<Relationship Id="rIdA" Type="{RELS}/worksheet" Target="../sheets/one.xml"/>'
                     f'<Relationship Id="rIdS" Type="{RELS}/sharedStrings" Target="text.xml"/>'
                     f'<Relationship Id="rIdT" Type="{RELS}/styles" Target="looks.xml"/></Relationships>')
    shared = (f'<?xml version="1.0"?><sst xmlns="{MAIN}" count="3" uniqueCount="3">'
              '<si><t>plain</t></si>'
              '<si><r><rPr><b/></rPr><t xml:space="preserve">rich </t></r><r><t>text</t></r>'
              '<rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>'
              '<si><t>tab_x0009_and_x005F_x0041_ and _xD83C__xDF89_</t></si></sst>')
    styles = (f'<?xml version="1.0"?><styleSheet xmlns="{MAIN}"><numFmts count="1">'
              '<numFmt numFmtId="170" formatCode="[$-409]d\\-mmm\\-yy;@"/></numFmts>'
              '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
              '<borders count="1"><border/></borders>'
              '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="14"/></cellXfs>'
              '<dxfs count="1"><dxf><fill><patternFill><bgColor rgb="FF00FF00"/></patternFill></fill></dxf></dxfs>'
              '</styleSheet>')
    one = (f'<?xml version="1.0"?><s:worksheet xmlns:s="{MAIN}"><s:sheetData>'
           '<s:row r="1"><s:c t="s"><s:v>0</s:v></s:c><s:c t="s"><s:v>1</s:v></s:c><s:c t="s"><s:v>2</s:v></s:c></s:row>'
           '<s:row><s:c><s:v>1.5e3</s:v></s:c><s:c t="inlineStr"><s:is><s:t>inline</s:t></s:is></s:c>'
           '<s:c s="1"><s:v>45322.5</s:v></s:c><s:c s="2"/></s:row>'
           '<s:row r="4"><s:c r="A4" t="str"><s:f>"a"&amp;"b"</s:f><s:v>ab</s:v></s:c>'
           '<s:c r="B4" t="e"><s:f>1/0</s:f><s:v>#DIV/0!</s:v></s:c>'
           '<s:c r="C4" t="b"><s:f>1=1</s:f><s:v>1</s:v></s:c><s:c r="D4"><s:f>2*3</s:f><s:v>6</s:v></s:c>'
           '<s:c r="E4" t="inlineStr"><s:is><s:r><s:t>in</s:t></s:r><s:r><s:t>line rich</s:t></s:r></s:is></s:c>'
           '<s:c r="F4" t="d" s="1"><s:v>2024-01-31T13:05:09</s:v></s:c>'
           '</s:row>'
           # Numbers out of a double's range: the largest one to fifteen digits, as written, rounds above it.
           '<s:row r="5"><s:c><s:v>1.79769313486232E+308</s:v></s:c><s:c><s:v>-1.79769313486232E+308</s:v></s:c>'
           '<s:c><s:v>1E+400</s:v></s:c><s:c><s:v>1.5E-400</s:v></s:c><s:c><s:v>0.0012e-330</s:v></s:c>'
           '<s:c><s:v>1.5E+308x</s:v></s:c></s:row></s:sheetData><s:mergeCells count="1"><s:mergeCell ref="B2:C3"/></s:mergeCells></s:worksheet>')
    two = (f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData>'
           # A namespace declaration beside an attribute of the same local name.
           '<row r="1"><c xmlns:r="urn:elsewhere" r="A1" t="n"><v>1</v></c></row>'
           '<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>far</t></is></c></row>'
           '</sheetData></worksheet>')
    parts = {
        "[Content_Types].xml": content_types(),
        "_rels/.rels": (f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="r1" '
                        f'Type="{RELS}/officeDocument" Target="book/main.xml"/></Relationships>'),
        "book/main.xml": workbook,
        "book/_rels/main.xml.rels": workbook_rels,
        "book/text.xml": shared,
        "book/looks.xml": styles,
        "sheets/one.xml": one,
        "sheets/two.xml": two,
    }
    package(out / "handmade.xlsx", parts)
    # Stored without compression, so that damage to its bytes reaches the XML.
    package(out / "stored.xlsx", parts, zipfile.ZIP_STORED)
    # Some programs write part names with backslashes.
    package(out / "backslashes.xlsx", {name.replace("/", "\\"): text for name, text in parts.items()})
    # A sheet listed whose part is missing, and one without a relationship.
    broken = dict(parts)
    broken["book/main.xml"] = workbook.replace(
        '<x:sheet name="Second"', '<x:sheet name="Gone" sheetId="9" r:id="rIdG"/><x:sheet name="Lost" '
        'sheetId="8" r:id="rIdL"/><x:sheet name="Second"').replace(
        '</x:definedNames>', '<x:definedName name="Local" localSheetId="1">Gone!$A$1</x:definedName>'
        '<x:definedName name="Own" localSheetId="3">Second!$B$1</x:definedName></x:definedNames>')
    broken["book/_rels/main.xml.rels"] = workbook_rels.replace(
        '</Relationships>', f'<Relationship Id="rIdG" Type="{RELS}/worksheet" Target="/sheets/gone.xml"/>'
        '</Relationships>')
    package(out / "missing-sheet.xlsx", broken)
    # Parts in other encodings than UTF-8, as their declarations and byte-order marks say.
    encoded = dict(parts)
    encoded["book/text.xml"] = shared.replace('<?xml version="1.0"?>', '<?xml version="1.0" encoding="ISO-8859-1"?>'
                                              ).replace("plain", "caf\xe9").encode("latin-1")
    encoded["sheets/two.xml"] = two.replace('<?xml version="1.0"?>', '<?xml version="1.0" encoding="UTF-16"?>'
                                            ).encode("utf-16")
    package(out / "encoded.xlsx", encoded)


def hostile_books():
    def single_sheet(sheet_xml, compress=zipfile.ZIP_DEFLATED):
        with zipfile.ZipFile(out / name, "w", compress) as archive:
            archive.writestr("[Content_Types].xml", content_types())
            archive.writestr("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="r1" '
                             f'Type="{RELS}/officeDocument" Target="book/main.xml"/></Relationships>')
            archive.writestr("book/main.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{RELS}"><sheets><sheet '
                             'name="S" sheetId="1" r:id="s"/></sheets></workbook>')
            archive.writestr("book/_rels/main.xml.rels", f'<Relationships xmlns="{PKG}"><Relationship '
                             f'Id="s" Type="{RELS}/worksheet" Target="s.xml"/></Relationships>')
            archive.writestr("book/s.xml", sheet_xml)

    name = "bomb.xlsx"
    filler = " " * (300 * 1024 * 1024)
    single_sheet(f'<worksheet xmlns="{MAIN}"><sheetData>{filler}</sheetData></worksheet>')
    name = "entities.xlsx"
    laughs = '<!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">' + "".join(
        f'<!ENTITY {chr(98 + i)} "{("&" + chr(97 + i) + ";") * 10}">' for i in range(9)) + ']>'
    single_sheet(f'<?xml version="1.0"?>{laughs}<worksheet xmlns="{MAIN}"><sheetData><row><c t="inlineStr">'
                 '<is><t>&j;</t></is></c></row></sheetData></worksheet>')
    name = "malformed.xlsx"
    single_sheet(f'<worksheet xmlns="{MAIN}"><sheetData><row><c><v>1</v></row></sheetData></worksheet>')
    whole = (out / "handmade.xlsx").read_bytes()
    (out / "truncated.xlsx").write_bytes(whole[: len(whole) // 2])
    (out / "garbage.xlsx").write_bytes(b"PK\x03\x04" + b"\x07" * 500)


def without_relationships():
    """The openpyxl book with the relationships of its strings and styles left out."""
    import re
    with zipfile.ZipFile(out / "openpyxl.xlsx") as source, \
            zipfile.ZipFile(out / "unrelated.xlsx", "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "xl/_rels/workbook.xml.rels":
                data = re.sub(rb'<Relationship [^>]*(sharedStrings|styles)"[^>]*/>', b"", data)
                assert b"sharedStrings" not in data and b"/styles" not in data
            target.writestr(item, data)


openpyxl_book()
without_relationships()
handmade_book()
hostile_books()
