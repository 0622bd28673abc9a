#!/usr/bin/env python3
"""Writes the seeds of fuzz/corpus/page_records/ that follow the page tree's
values by reference and into object streams: small whole files (each with a
cross-reference the parser reads too), so that the fuzzer starts from every
way the tree reader finds a box, a turn or a unit. Some object streams are
deflated, so the files are made here rather than typed. The richest go to
fuzz/corpus/engine_import/ as well, where the engine reads them as an import
file does.

    python3 fuzz/corpus/make_page_records.py
"""

import os
import zlib

CORPUS = os.path.dirname(os.path.abspath(__file__))
CONTENT = b"0 0 m 100 100 l S"


class Pdf:
    """Objects by number, written at offsets or packed in object streams."""

    def __init__(self):
        self.objects = {}  # number -> bytes: an object's text
        self.streams = {}  # object stream number -> (members, flate, length object)
        self.packed = {}  # number -> (object stream number, index)

    def add(self, number, text):
        self.objects[number] = text.encode() if isinstance(text, str) else text

    def content(self, number, length=None):
        """A content stream; its /Length given as object `length` if named."""
        if length is None:
            self.add(number, b"<< /Length %d >>\nstream\n%s\nendstream" % (len(CONTENT), CONTENT))
        else:
            self.add(number, b"<< /Length %d 0 R >>\nstream\n%s\nendstream" % (length, CONTENT))
            self.add(length, str(len(CONTENT)))

    def pack(self, stream, numbers, flate, length=None):
        """Moves `numbers` into object stream `stream`; its /Length given as
        object `length` at an offset of its own if named."""
        self.streams[stream] = ([(n, self.objects.pop(n)) for n in numbers], flate, length)
        for index, n in enumerate(numbers):
            self.packed[n] = (stream, index)

    def _object_stream(self, number):
        members, flate, length = self.streams[number]
        table, body = [], b""
        for n, text in members:
            table.append(b"%d %d" % (n, len(body)))
            body += text + b"\n"
        head = b" ".join(table) + b"\n"
        data = head + body
        if flate:
            data = zlib.compress(data)
        filter_ = b" /Filter /FlateDecode" if flate else b""
        size = b"%d 0 R" % length if length else b"%d" % len(data)
        if length:
            self.add(length, str(len(data)))
        return b"<< /Type /ObjStm /N %d /First %d /Length %s%s >>\nstream\n%s\nendstream" % (
            len(members), len(head), size, filter_, data)

    def write(self, name, import_too=False):
        for number in self.streams:
            self.add(number, self._object_stream(number))
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = {}
        for number in sorted(self.objects):
            offsets[number] = len(out)
            out += b"%d 0 obj\n%s\nendobj\n" % (number, self.objects[number])
        size = max(list(offsets) + list(self.packed)) + 1
        if not self.packed:
            xref = len(out)
            out += b"xref\n0 %d\n0000000000 65535 f \n" % size
            for n in range(1, size):
                if n in offsets:
                    out += b"%010d 00000 n \n" % offsets[n]
                else:
                    out += b"0000000000 65535 f \n"
            out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
        else:
            # A cross-reference stream, itself the last object.
            number = size
            size += 1
            offsets[number] = len(out)
            rows = b""
            for n in range(size):
                if n in offsets:
                    rows += bytes([1]) + offsets[n].to_bytes(2, "big") + bytes([0])
                elif n in self.packed:
                    stream, index = self.packed[n]
                    rows += bytes([2]) + stream.to_bytes(2, "big") + bytes([index])
                else:
                    rows += bytes([0, 0, 0, 255 if n == 0 else 0])
            out += b"%d 0 obj\n<< /Type /XRef /Size %d /W [1 2 1] /Root 1 0 R /Length %d >>\nstream\n" % (
                number, size, len(rows))
            out += rows + b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % offsets[number]
        for target in ["page_records"] + (["engine_import"] if import_too else []):
            with open(os.path.join(CORPUS, target, name), "wb") as f:
                f.write(out)


def seed(name, objects, contents, packs=(), import_too=False):
    """Writes the file `name`: a catalog (object 1), the objects `objects`
    lists (one a line, its number first), content streams (number -> the
    number of the object that gives its /Length, or None for one in place),
    and object streams (stream number, numbers moved into it, deflated, the
    number of the object that gives its /Length or None)."""
    pdf = Pdf()
    pdf.add(1, "<< /Type /Catalog /Pages 2 0 R >>")
    for line in objects.strip().splitlines():
        number, text = line.split(None, 1)
        pdf.add(int(number), text)
    for number, length in contents.items():
        pdf.content(number, length)
    for stream, numbers, flate, length in packs:
        pdf.pack(stream, numbers, flate, length)
    pdf.write(name, import_too)


def tree_in_object_stream(name, flate):
    # Every node, box, number and resource dictionary in one object stream;
    # only the content streams and the object stream stand at offsets (the
    # deflated one's /Length an object of its own).
    seed(name, """
        2 << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox 5 0 R /Resources 6 0 R >>
        3 << /Type /Page /Parent 2 0 R /CropBox [7 0 R 7 0 R 8 0 R 9 0 R] /Rotate 10 0 R /Contents 12 0 R >>
        4 << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /UserUnit 11 0 R /Resources << /ProcSet [/PDF /Text] >> /Contents [12 0 R 13 0 R] >>
        5 [0 0 612 792]
        6 << /ProcSet [/PDF] >>
        7 18
        8 594
        9 774
        10 90
        11 1.5
        """, {12: 14, 13: None},
         [(20, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14], flate, 21 if flate else None)])


if __name__ == "__main__":
    # The tree's MediaBox an array object; a page's CropBox, turn and unit
    # objects of their own, the other page inheriting the box alone.
    seed("boxes_by_reference.pdf", """
        2 << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox 5 0 R >>
        3 << /Type /Page /Parent 2 0 R /CropBox 6 0 R /Rotate 7 0 R /UserUnit 8 0 R /Contents 9 0 R >>
        4 << /Type /Page /Parent 2 0 R /Contents 9 0 R >>
        5 [0 0 612 792]
        6 [ 10.5 20 600 780 ]
        7 90
        8 2.5
        """, {9: None})
    # Boxes as arrays whose numbers are given by reference, some in place.
    seed("boxes_of_referred_numbers.pdf", """
        2 << /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [5 0 R 6 0 R 7 0 R 8 0 R] >>
        3 << /Type /Page /Parent 2 0 R /CropBox [5 0 R 9 0 R 400 8 0 R] /Contents [10 0 R] >>
        5 0
        6 -10
        7 595.276
        8 841.89
        9 36
        """, {10: 11})
    # Boxes and turns by reference on two levels of the tree: a page that
    # inherits them all, one with its own, a unit on a tree node (which its
    # pages do not inherit).
    seed("inherited_and_own.pdf", """
        2 << /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox 10 0 R /Rotate 11 0 R /UserUnit 12 0 R /Resources 13 0 R >>
        3 << /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /CropBox 14 0 R /Rotate 15 0 R >>
        4 << /Type /Page /Parent 2 0 R /Contents 16 0 R >>
        5 << /Type /Page /Parent 3 0 R /Contents 16 0 R >>
        6 << /Type /Page /Parent 3 0 R /MediaBox [17 0 R 17 0 R 18 0 R 19 0 R] /CropBox 20 0 R /Rotate 21 0 R /UserUnit 22 0 R /Contents 16 0 R >>
        10 [0 0 500 700]
        11 180
        12 3
        13 << /ProcSet [/PDF] >>
        14 [20 20 480 680]
        15 -90
        17 0
        18 300
        19 400
        20 [0 0 1000 1000]
        21 270
        22 0.5
        """, {16: 23}, import_too=True)
    tree_in_object_stream("tree_in_object_stream.pdf", False)
    tree_in_object_stream("tree_in_deflated_object_stream.pdf", True)
    # Nodes in one object stream (deflated), the values they give by
    # reference in another (plain), a page at an offset between them: the
    # reader goes back and forth between the streams.
    seed("tree_across_object_streams.pdf", """
        2 << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox 6 0 R /Rotate 7 0 R >>
        3 << /Type /Page /Parent 2 0 R /CropBox 8 0 R /Contents 12 0 R >>
        4 << /Type /Page /Parent 2 0 R /MediaBox [9 0 R 9 0 R 10 0 R 10 0 R] /Resources 11 0 R /Contents 12 0 R >>
        5 << /Type /Page /Parent 2 0 R /UserUnit 13 0 R /Rotate 9 0 R /Contents 12 0 R >>
        6 [0 0 420 595]
        7 90
        8 [10 10 410 585]
        9 0
        10 200
        11 << /ProcSet [/PDF] >>
        13 4
        """, {12: 14},
         [(20, [1, 2, 3, 5], True, None), (21, [6, 7, 8, 9, 10, 11, 13, 14], False, None)], import_too=True)
    # A box object whose numbers are references again, and a turn that is a
    # reference: not read so (the parser's to read), shapes the reader must
    # refuse, not follow.
    seed("box_refers_to_references.pdf", """
        2 << /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox 4 0 R >>
        3 << /Type /Page /Parent 2 0 R /Rotate 6 0 R /Contents 7 0 R >>
        4 [0 0 5 0 R 5 0 R]
        5 500
        6 5 0 R
        """, {7: None})
