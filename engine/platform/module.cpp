// module platform
