#!/usr/bin/env python3
# Draws the sample power-on picture shipped beside the program (data/Portable_Sample.bmp): the
# program name in a frame, 96 x 33 pixels, one bit per pixel. Run from the top of the repository.
import struct
W,H=96,33
font={
'Z':["11111","00001","00010","00100","01000","10000","11111"],
'T':["11111","00100","00100","00100","00100","00100","00100"],
'R':["11110","10001","10001","11110","10100","10010","10001"],
'-':["00000","00000","00000","11111","00000","00000","00000"],
'5':["11111","10000","11110","00001","00001","10001","01110"],
'K':["10001","10010","10100","11000","10100","10010","10001"],
}
dark=[[False]*W for _ in range(H)]
# frame with cut corners
for x in range(2,W-2):
    dark[0][x]=dark[H-1][x]=True
for y in range(2,H-2):
    dark[y][0]=dark[y][W-1]=True
for (x,y) in [(1,1),(W-2,1),(1,H-2),(W-2,H-2)]:
    dark[y][x]=True
text="ZTR-5K"; s=2; gap=3
tw=len(text)*5*s+(len(text)-1)*gap
x0=(W-tw)//2; y0=8
for i,c in enumerate(text):
    for r,row in enumerate(font[c]):
        for cc,b in enumerate(row):
            if b=='1':
                for dy in range(s):
                    for dx in range(s):
                        dark[y0+r*s+dy][x0+i*(5*s+gap)+cc*s+dx]=True
# a thin rule under the name
for x in range(x0,x0+tw):
    dark[y0+7*s+3][x]=True
rows=b''
for y in range(H-1,-1,-1):
    bits=0;row=bytearray()
    for x in range(W):
        bit=0 if dark[y][x] else 1
        bits=(bits<<1)|bit
        if x%8==7: row.append(bits); bits=0
    rows+=bytes(row)
assert len(rows)==396
hdr=b'BM'+struct.pack('<IHHI',14+40+8+396,0,0,62)
info=struct.pack('<IiiHHIIiiII',40,W,H,1,1,0,396,2835,2835,2,2)
pal=bytes([0,0,0,0,255,255,255,0])
open("data/Portable_Sample.bmp",'wb').write(hdr+info+pal+rows)
